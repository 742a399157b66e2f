"""The measure shared by the scale tests that compare two compilations of
a generated function: a variant that does the work under test against one
that does not (other options, or a source with nothing to merge), each at
-O2, for each size given.  Prints the processor time and peak memory of
each compilation and the cost of the first against the second.  A
compilation that takes longer than --timeout seconds fails the script, as
does one that fails; with --max-ratio, a first variant that takes more
than R times the processor time of the second; with --max-extra-mb, one
whose peak memory exceeds the second's by more than MB."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def compile_once(compiler, source, options, timeout):
    """(processor seconds, peak MB, status), or None after the timeout."""
    child = subprocess.Popen([compiler, "-quiet", "-O2"] + options + [source, "-o", source + ".s"])
    end = None if timeout is None else time.time() + timeout
    while True:
        pid, status, usage = os.wait4(child.pid, 0 if end is None else os.WNOHANG)
        if pid:
            return usage.ru_utime + usage.ru_stime, usage.ru_maxrss // 1024, status
        if time.time() > end:
            child.kill()
            child.wait()
            return None
        time.sleep(0.05)


def main(unit, work_name, variants, default_sizes=(5000, 10000, 20000)):
    """variants: two (name, options, program of a size); unit: what a size
    counts ("cases"); work_name: what the first variant's extra cost is
    called in the verdicts ("global CSE")."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", default=os.path.join(TOP, "out", "bin", "compiler"))
    parser.add_argument("--timeout", type=float)
    parser.add_argument("--max-ratio", type=float)
    parser.add_argument("--max-extra-mb", type=int)
    parser.add_argument("sizes", nargs="*", type=int, default=list(default_sizes))
    args = parser.parse_args()
    width = max(len(name) for name, _, _ in variants)
    failed = False
    with tempfile.TemporaryDirectory() as work:
        for n in args.sizes:
            results = []
            for number, (name, options, program) in enumerate(variants):
                source = os.path.join(work, "v%d-%d.c" % (number, n))
                with open(source, "w") as f:
                    f.write(program(n))
                result = compile_once(args.compiler, source, options, args.timeout)
                if result is None:
                    print("%6d %s, %s: over %.0f s" % (n, unit, name, args.timeout))
                    failed = True
                    break
                seconds, peak, status = result
                print("%6d %s, %-*s: %6.2f s, %5d MB peak%s" %
                      (n, unit, width, name, seconds, peak,
                       "" if status == 0 else ", failed (status %d)" % status))
                sys.stdout.flush()
                failed |= status != 0
                results.append(result)
            if len(results) < 2:
                continue
            ratio = results[0][0] / max(results[1][0], 0.01)
            extra = results[0][1] - results[1][1]
            print("%6d %s: x%.2f the time, %+d MB" % (n, unit, ratio, extra))
            if args.max_ratio is not None and ratio > args.max_ratio:
                print("%6d %s: %s takes over %.1f times the rest" % (n, unit, work_name, args.max_ratio))
                failed = True
            if args.max_extra_mb is not None and extra > args.max_extra_mb:
                print("%6d %s: %s adds over %d MB" % (n, unit, work_name, args.max_extra_mb))
                failed = True
    return 1 if failed else 0
