#!/usr/bin/env python3
"""A real program built for 32-bit Windows, run under wine on its scripts.

    real.py --program sqlite|lua --work DIR --rt OBJECT [--level -O0] [--jobs N]
            (--clang CLANG --preprocessor PATH
             | --compiler PATH [--options WORDS] --reference DIR
               [--xfail LIST --name NAME])

The programs are SQLite (the amalgamation and our shell, tests/real/sqlite/,
run on each tests/real/sqlite/*.sql) and Lua (the library and the
interpreter, run on each tests/real/lua/*.lua); tests/real/sources.py
fetches their sources.  Each script is the program's standard input, in a
directory of its own that is the program's working directory.

With --clang the program is the reference: every file is preprocessed by
`preprocessor` and the result compiled by clang, so that both builds see
the same tokens (our #if arithmetic is 32-bit, clang's 64-bit, and Lua's
configuration asks such questions).  Every script must run and exit with
status 0; the outputs are kept in DIR/outputs/.

With --compiler the program is built by our compiler (to assembler text,
assembled by the cross assembler) with the options WORDS (split at spaces;
the level alone by default) and each script's output is compared line
by line with the reference's in --reference DIR; the first differing line
is shown.  A NAME listed in the LIST file (one a line, # comments) is
expected to fail: its failure passes and its success fails.

Status 0 when the test passes, 1 when it fails, 2 for a wrong command line.
"""

import argparse
import concurrent.futures
import glob
import os
import shutil
import subprocess
import sys

import sources

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
INCLUDE = os.path.join(TOP, "tests", "include")
RUN = os.path.join(TOP, "tests", "run", "run")

# What a driver passes for the target.
TARGET_MACROS = ["-D__i386__"]

# Seconds a script may run.
SCRIPT_SECONDS = 120


class Failure(Exception):
    pass


def sqlite_program(work):
    amalgamation = sources.sqlite_source(os.path.join(work, "src"))
    return {
        "files": [amalgamation, os.path.join(HERE, "sqlite", "shell.c")],
        "options": ["-I" + os.path.dirname(amalgamation), "-I" + INCLUDE] + TARGET_MACROS
                   + ["-DSQLITE_OS_OTHER=1", "-DSQLITE_THREADSAFE=0",
                      "-DSQLITE_OMIT_LOAD_EXTENSION"],
        "scripts": sorted(glob.glob(os.path.join(HERE, "sqlite", "*.sql"))),
    }


def lua_program(work):
    directory = sources.lua_source(work)
    files = sorted(f for f in glob.glob(os.path.join(directory, "*.c"))
                   if os.path.basename(f) != "luac.c")
    return {
        # Lua's own Windows configuration.
        "files": files,
        "options": ["-I" + INCLUDE] + TARGET_MACROS + ["-D_WIN32"],
        "scripts": sorted(glob.glob(os.path.join(HERE, "lua", "*.lua"))),
    }


PROGRAMS = {"sqlite": sqlite_program, "lua": lua_program}


def execute(command, what, cwd=None):
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, errors="replace")
    if result.returncode != 0:
        raise Failure("%s failed (status %d):\n%s"
                      % (what, result.returncode, (result.stdout + result.stderr)[-4000:]))
    return result


def base_name(path):
    return os.path.splitext(os.path.basename(path))[0]


def clang_object(args, options, source, objects):
    """SOURCE preprocessed by our preprocessor and compiled by clang."""
    preprocessed = os.path.join(objects, base_name(source) + ".i")
    obj = os.path.join(objects, base_name(source) + ".o")
    execute([args.preprocessor] + options + [source, preprocessed],
            "preprocessor on %s" % source)
    execute([args.clang, "-target", "i686-w64-mingw32", args.level, "-c", "-fno-addrsig",
             "-mno-ms-bitfields", "-w", preprocessed, "-o", obj],
            "clang on %s" % preprocessed)
    return obj


def compiler_object(args, options, source, objects):
    """SOURCE compiled by our compiler and assembled."""
    asm = os.path.join(objects, base_name(source) + ".s")
    obj = os.path.join(objects, base_name(source) + ".o")
    execute([args.compiler, "-quiet"] + args.options + options + [source, "-o", asm],
            "the compiler on %s" % source)
    if not os.path.exists(asm) or os.path.getsize(asm) == 0:
        raise Failure("the compiler wrote no assembler text for %s" % source)
    execute(["i686-w64-mingw32-as", "--32", "-o", obj, asm], "assembly of %s" % asm)
    return obj


def run_script(args, objects, script, directory):
    """The program's output on SCRIPT, run in DIRECTORY."""
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)
    result = execute([RUN, "--rt", args.rt, "-t", str(SCRIPT_SECONDS), "-i", script,
                      "-w", os.path.join(directory, "program")] + objects,
                     "the program on %s" % os.path.basename(script), cwd=directory)
    # The scripts write nothing to the standard error: what comes there is
    # an error that the program may not have passed on in its status.
    if result.stderr:
        raise Failure("the program on %s wrote to the standard error:\n%s"
                      % (os.path.basename(script), result.stderr[-4000:]))
    return result.stdout


def shown(line):
    """LINE as a message shows it."""
    if line.endswith("\n"):
        return line[:-1]
    return line + " (no newline at the end)"


def first_difference(expected, actual):
    """A description of the first line where ACTUAL (ours) departs from
    EXPECTED (clang's), or None when they are equal."""
    want, got = expected.splitlines(keepends=True), actual.splitlines(keepends=True)
    for i, (a, b) in enumerate(zip(want, got)):
        if a != b:
            return "line %d differs:\n  clang: %s\n  ours:  %s" % (i + 1, shown(a), shown(b))
    if len(want) != len(got):
        n = min(len(want), len(got))
        who, other, rest = ("ours", "clang's", want) if len(got) < len(want) else ("clang's", "ours", got)
        return "%s ends after line %d; %s goes on with:\n  %s" % (who, n, other, shown(rest[n]))
    return None


def attempt(args):
    program = PROGRAMS[args.program](args.work)
    objects_dir = os.path.join(args.work, "objects-" + ("clang" if args.clang else "ours"))
    shutil.rmtree(objects_dir, ignore_errors=True)
    os.makedirs(objects_dir)
    build = clang_object if args.clang else compiler_object
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        objects = list(pool.map(lambda f: build(args, program["options"], f, objects_dir),
                                program["files"]))
        runs = os.path.join(args.work, "runs")
        outputs = list(pool.map(
            lambda s: run_script(args, objects, s, os.path.join(runs, base_name(s))),
            program["scripts"]))
    if args.clang:
        keep = os.path.join(args.work, "outputs")
        os.makedirs(keep, exist_ok=True)
        for script, output in zip(program["scripts"], outputs):
            with open(os.path.join(keep, base_name(script) + ".out"), "w") as f:
                f.write(output)
        return
    for script, output in zip(program["scripts"], outputs):
        reference = os.path.join(args.reference, "outputs", base_name(script) + ".out")
        if not os.path.exists(reference):
            raise Failure("no reference output %s (the clang build's test makes it)" % reference)
        with open(reference) as f:
            difference = first_difference(f.read(), output)
        if difference:
            raise Failure("%s: %s" % (os.path.basename(script), difference))


def listed(xfail, name):
    if not xfail or not name:
        return False
    with open(xfail) as f:
        return any(line.split("#")[0].strip() == name for line in f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, choices=sorted(PROGRAMS))
    parser.add_argument("--work", required=True)
    parser.add_argument("--rt", required=True)
    parser.add_argument("--level", default="-O0")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--clang")
    parser.add_argument("--preprocessor")
    parser.add_argument("--compiler")
    parser.add_argument("--options", help="our compiler's options (default: the level)")
    parser.add_argument("--reference")
    parser.add_argument("--xfail")
    parser.add_argument("--name")
    args = parser.parse_args()
    if bool(args.clang) == bool(args.compiler):
        parser.error("give either --clang or --compiler")
    if args.clang and not args.preprocessor:
        parser.error("--clang needs --preprocessor")
    if args.compiler and not args.reference:
        parser.error("--compiler needs --reference")
    args.options = args.options.split() if args.options is not None else [args.level]
    args.work = os.path.abspath(args.work)
    args.rt = os.path.abspath(args.rt)
    os.makedirs(args.work, exist_ok=True)

    expected_failure = listed(args.xfail, args.name)
    try:
        attempt(args)
    except Failure as failure:
        print("real: %s" % failure, file=sys.stderr)
        if expected_failure:
            print("real: %s failed as expected (listed in %s)" % (args.name, args.xfail))
            return 0
        return 1
    if expected_failure:
        print("real: %s passes but is listed in %s: take it off the list"
              % (args.name, args.xfail), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
