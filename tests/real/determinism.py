#!/usr/bin/env python3
"""Every output of `compiler` is the same whatever the host's memory layout.

    determinism.py --compiler PATH --preprocessor PATH --work DIR [--jobs N]

Compiles SQLite at -O2 with -fdump-translation-unit, and a few files of Lua
at -O2 with every pass dump and their annotations (-da -dA), once under
each of several host memory layouts: address randomisation off (setarch
-R) and on, other malloc thresholds and top pads, and environments of other
sizes.  The assembler text and every dump must be byte for byte the same in
every layout.  The sources are those of tests/real/ (tests/real/sources.py),
preprocessed once by `preprocessor`.

Status 0 when every layout gives the same files, 1 otherwise (the first
differing line of each file that differs is shown, and the files are kept
in DIR/layouts/), 2 for a wrong command line.
"""

import argparse
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys

import real

LUA_FILES = ["lparser", "lcode", "ltable", "lvm"]

# (name, command prefix, extra environment) of each layout.
LAYOUTS = [
    ("fixed", ["setarch", "-R"], {}),
    ("random", [], {}),
    ("mmap-small", [], {"MALLOC_MMAP_THRESHOLD_": "4096", "MALLOC_TOP_PAD_": "1048576"}),
    ("top-pad", ["setarch", "-R"], {"MALLOC_TOP_PAD_": "16777216", "QUELM_PAD": "x" * 5000}),
    ("big-env", [], {"MALLOC_MMAP_THRESHOLD_": "1048576", "QUELM_PAD": "y" * 70000}),
]


class Failure(Exception):
    pass


def preprocess(args, name, wanted):
    """The preprocessed files of program NAME (the base names in WANTED, or
    all), made once in the work directory."""
    directory = os.path.join(args.work, "inputs", name)
    program = real.PROGRAMS[name](directory)
    outputs = []
    for source in program["files"]:
        base = os.path.splitext(os.path.basename(source))[0]
        if wanted and base not in wanted:
            continue
        output = os.path.join(directory, base + ".i")
        if not os.path.exists(output):
            real.execute([args.preprocessor] + program["options"] + [source, output + ".part"],
                         "preprocessor on %s" % source)
            os.replace(output + ".part", output)
        outputs.append(output)
    return outputs


def compile_in_layout(args, layout, jobs):
    """Runs every job in a fresh directory under LAYOUT; returns the
    directory."""
    name, prefix, extra = layout
    directory = os.path.join(args.work, "layouts", name)
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)
    environment = dict(os.environ)
    environment.update(extra)
    for source, options in jobs:
        copy = os.path.join(directory, os.path.basename(source))
        shutil.copy(source, copy)
        base = os.path.splitext(os.path.basename(source))[0]
        result = subprocess.run(prefix + [args.compiler, "-quiet"] + options
                                + [os.path.basename(copy), "-o", base + ".s"],
                                cwd=directory, env=environment, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        if result.returncode != 0:
            raise Failure("the compiler failed on %s in layout %s (status %d):\n%s"
                          % (source, name, result.returncode,
                             result.stdout.decode(errors="replace")[-4000:]))
        os.remove(copy)
    return directory


def digests(directory):
    found = {}
    for entry in sorted(os.listdir(directory)):
        with open(os.path.join(directory, entry), "rb") as f:
            found[entry] = hashlib.sha256(f.read()).hexdigest()
    return found


def first_difference(a, b):
    with open(a, "rb") as f:
        left = f.read().split(b"\n")
    with open(b, "rb") as f:
        right = f.read().split(b"\n")
    for i, (x, y) in enumerate(zip(left, right)):
        if x != y:
            return "line %d:\n    %s\n    %s" % (i + 1, x.decode(errors="replace"),
                                                 y.decode(errors="replace"))
    return "one is %d lines, the other %d" % (len(left), len(right))


def attempt(args):
    jobs = [(f, ["-O2", "-fdump-translation-unit"]) for f in preprocess(args, "sqlite", ["sqlite3"])]
    jobs += [(f, ["-O2", "-da", "-dA"]) for f in preprocess(args, "lua", LUA_FILES)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        directories = list(pool.map(lambda layout: compile_in_layout(args, layout, jobs), LAYOUTS))
    reference = digests(directories[0])
    problems = []
    for layout, directory in zip(LAYOUTS[1:], directories[1:]):
        found = digests(directory)
        for entry in sorted(set(reference) | set(found)):
            if entry not in found or entry not in reference:
                problems.append("%s: %s is written in only one of the layouts %s and %s"
                                % (layout[0], entry, LAYOUTS[0][0], layout[0]))
            elif found[entry] != reference[entry]:
                problems.append("%s differs between the layouts %s and %s, %s"
                                % (entry, LAYOUTS[0][0], layout[0],
                                   first_difference(os.path.join(directories[0], entry),
                                                    os.path.join(directory, entry))))
    if problems:
        raise Failure("\n".join(problems) + "\n(the files are kept in %s)"
                      % os.path.join(args.work, "layouts"))
    # Half a gigabyte of dumps: kept only when they differ.
    shutil.rmtree(os.path.join(args.work, "layouts"), ignore_errors=True)
    print("determinism: %d files the same in %d layouts" % (len(reference), len(LAYOUTS)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--preprocessor", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", type=int, default=len(LAYOUTS))
    args = parser.parse_args()
    if not shutil.which("setarch"):
        parser.error("setarch is needed (util-linux)")
    args.work = os.path.abspath(args.work)
    args.compiler = os.path.abspath(args.compiler)
    args.preprocessor = os.path.abspath(args.preprocessor)
    os.makedirs(args.work, exist_ok=True)
    try:
        attempt(args)
    except (Failure, real.Failure) as failure:
        print("determinism: %s" % failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
