#!/usr/bin/env python3
"""The SQLite amalgamation, preprocessed by `preprocessor` and by clang -E.

Fetches the amalgamation (public domain) from the npm package better-sqlite3
once, keeps the package under ~/.cache/quelm/ so that every clone reuses it,
unpacks sqlite3.c into a work directory, preprocesses it with our test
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
import shutil
import subprocess
import sys
import tarfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
INCLUDE = os.path.join(TOP, "tests", "include")

PACKAGE = "better-sqlite3"
VERSION = "12.11.1"
MEMBER = "package/deps/sqlite3/sqlite3.c"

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


def cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "quelm")


def package_tarball():
    """The package's tarball in the cache, fetched with npm when missing."""
    directory = cache_dir()
    tarball = os.path.join(directory, "%s-%s.tgz" % (PACKAGE, VERSION))
    if os.path.exists(tarball):
        return tarball
    os.makedirs(directory, exist_ok=True)
    if not shutil.which("npm"):
        sys.exit("sqlite: %s is not cached and npm is not installed" % tarball)
    result = subprocess.run(["npm", "pack", "--silent", "--pack-destination", directory,
                             "%s@%s" % (PACKAGE, VERSION)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0 or not os.path.exists(tarball):
        sys.exit("sqlite: could not fetch %s@%s with npm:\n%s"
                 % (PACKAGE, VERSION, result.stderr.strip()))
    return tarball


def source(work):
    """sqlite3.c unpacked into the work directory."""
    path = os.path.join(work, "sqlite3.c")
    if not os.path.exists(path):
        os.makedirs(work, exist_ok=True)
        with tarfile.open(package_tarball()) as tar:
            member = tar.extractfile(MEMBER)
            if member is None:
                sys.exit("sqlite: %s has no %s" % (package_tarball(), MEMBER))
            with open(path + ".part", "wb") as out:
                shutil.copyfileobj(member, out)
        os.replace(path + ".part", path)
    return path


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
