#!/usr/bin/env python3
"""The SQLite amalgamation, preprocessed by `preprocessor` and by clang -E.

Takes the amalgamation from the cache of tests/real/sources.py, unpacks
sqlite3.c into a work directory, preprocesses it with our test
headers and the macros a driver passes for the target, and compares the two
token streams (tests/real/compare-tokens), once as configured and once
with -DSQLITE_DEBUG.  It also has clang check the
source against the headers for the target, so that they declare every
library function the configuration calls.  With --compiler, the compiler
checks the same source with -fsyntax-only, which must pass without an
error.  Exits 1 on any difference, undeclared function or error, and when
the package can be neither found nor fetched.

    sqlite.py --preprocessor PATH --work DIR [--clang CLANG] [--compiler PATH]
"""

import argparse
import os
import subprocess
import sys

import sources

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
INCLUDE = os.path.join(TOP, "tests", "include")

# The configuration: what a driver passes for the target, and SQLite's own
# choices for a build without an operating-system layer.
MACROS = ["-D__i386__", "-DSQLITE_OS_OTHER=1", "-DSQLITE_THREADSAFE=0",
          "-DSQLITE_OMIT_LOAD_EXTENSION"]

# clang's own feature macros and predefined macros that ours lacks.
CLANG_UNDEFINES = ["__has_attribute", "__has_builtin", "__has_c_attribute",
                   "__has_cpp_attribute", "__has_declspec_attribute",
                   "__has_extension", "__has_feature", "__has_include",
                   "__has_include_next", "__has_warning", "__is_identifier",
                   "__STDC_HOSTED__", "__STDC_UTF_16__", "__STDC_UTF_32__",
                   "__GCC_HAVE_DWARF2_CFI_ASM"]


def source(work):
    """sqlite3.c (with sqlite3.h) unpacked into the work directory."""
    return sources.sqlite_source(work)


def preprocessor_command(preprocessor, input_path, output_path, extra=()):
    return [preprocessor, "-I" + INCLUDE] + MACROS + list(extra) + [input_path, output_path]


def run(command, what):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit("sqlite: %s failed (status %d):\n%s"
                 % (what, result.returncode, result.stderr[:4000]))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--preprocessor", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--clang", default="clang")
    parser.add_argument("--compiler")
    args = parser.parse_args()

    input_path = source(args.work)
    predefined = os.path.join(args.work, "predefined.h")

    # clang sees our predefined macros (-dM of an empty file), __STDC__
    # aside, which it has as well.
    empty = os.path.join(args.work, "empty.c")
    open(empty, "w").close()
    listing = run([args.preprocessor, "-dM", empty], "preprocessor -dM").stdout
    with open(predefined, "w") as f:
        f.writelines(line + "\n" for line in listing.splitlines()
                     if not line.startswith("#define __STDC__ "))

    # Once as configured, and once with SQLite's own debugging code, whose
    # assertions quote __LINE__ from deep inside macro arguments.
    for extra in ([], ["-DSQLITE_DEBUG"]):
        suffix = "-debug" if extra else ""
        ours = os.path.join(args.work, "ours%s.i" % suffix)
        theirs = os.path.join(args.work, "clang%s.i" % suffix)
        run(preprocessor_command(args.preprocessor, input_path, ours, extra), "preprocessor")
        run([args.clang, "-E", "-std=gnu89", "-undef", "-nostdinc",
             "-Wno-builtin-macro-redefined"]
            + ["-U" + name for name in CLANG_UNDEFINES]
            + ["-imacros", predefined, "-I" + INCLUDE] + MACROS + extra
            + [input_path, "-o", theirs],
            "clang -E")
        result = subprocess.run([sys.executable, os.path.join(HERE, "compare-tokens"),
                                 ours, theirs])
        if result.returncode != 0:
            sys.exit(result.returncode)
    run([args.clang, "-fsyntax-only", "-target", "i686-w64-mingw32", "-std=gnu89", "-nostdinc",
         "-Wno-everything", "-Werror=implicit-function-declaration", "-I" + INCLUDE]
        + MACROS + [input_path], "clang -fsyntax-only with tests/include")
    if args.compiler:
        run([args.compiler, "-quiet", "-fsyntax-only", "-I" + INCLUDE] + MACROS + [input_path],
            "compiler -fsyntax-only")


if __name__ == "__main__":
    main()
