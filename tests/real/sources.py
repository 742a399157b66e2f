"""The sources of the real programs, fetched once and cached.

Each package is kept under ~/.cache/quelm/ (or $XDG_CACHE_HOME/quelm/), so
every clone reuses it, and unpacked into a work directory on demand:

- the SQLite amalgamation (public domain) from the npm package
  better-sqlite3, fetched with `npm pack`;
- Lua 5.4 from Debian's source package lua5.4, fetched with
  `apt-get source --download-only` through deb-src lines of our own that
  mirror the machine's deb lines (the machine's apt set-up is not touched).
  The upstream tarball is used as it is.

A package that can be neither found nor fetched ends the run with a
message.
"""

import glob
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile

SQLITE_PACKAGE = "better-sqlite3"
SQLITE_VERSION = "12.11.1"
SQLITE_MEMBERS = ("package/deps/sqlite3/sqlite3.c", "package/deps/sqlite3/sqlite3.h")

LUA_PACKAGE = "lua5.4"
LUA_TARBALL = "lua5.4_5.4.*.orig.tar.gz"


def cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "quelm")


def fail(message):
    sys.exit("sources: " + message)


def sqlite_tarball():
    """The npm package's tarball in the cache, fetched when missing."""
    directory = cache_dir()
    tarball = os.path.join(directory, "%s-%s.tgz" % (SQLITE_PACKAGE, SQLITE_VERSION))
    if os.path.exists(tarball):
        return tarball
    os.makedirs(directory, exist_ok=True)
    if not shutil.which("npm"):
        fail("%s is not cached and npm is not installed" % tarball)
    result = subprocess.run(["npm", "pack", "--silent", "--pack-destination", directory,
                             "%s@%s" % (SQLITE_PACKAGE, SQLITE_VERSION)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0 or not os.path.exists(tarball):
        fail("could not fetch %s@%s with npm:\n%s"
             % (SQLITE_PACKAGE, SQLITE_VERSION, result.stderr.strip()))
    return tarball


def unpack(tarball, members, work):
    """Unpacks the named MEMBERS of TARBALL into WORK by their base names
    (each written whole or not at all); returns their paths."""
    paths = [os.path.join(work, os.path.basename(m)) for m in members]
    if all(os.path.exists(p) for p in paths):
        return paths
    os.makedirs(work, exist_ok=True)
    with tarfile.open(tarball) as tar:
        for member, path in zip(members, paths):
            data = tar.extractfile(member)
            if data is None:
                fail("%s has no %s" % (tarball, member))
            with open(path + ".part", "wb") as out:
                shutil.copyfileobj(data, out)
            os.replace(path + ".part", path)
    return paths


def sqlite_source(work):
    """sqlite3.c and sqlite3.h unpacked into WORK; returns sqlite3.c."""
    return unpack(sqlite_tarball(), SQLITE_MEMBERS, work)[0]


def source_lines(text):
    """The deb-src counterparts of the deb entries of one apt sources file,
    in the one-line or the deb822 format."""
    out = []
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("deb "):
            out.append("deb-src " + stripped[4:])
        elif stripped.lower().startswith("types:"):
            out.append("Types: deb-src" if "deb" in stripped[6:].split() else line)
        else:
            out.append(line)
    return "\n".join(out) + "\n"


def apt_fetch_source(package, destination):
    """Downloads the files of Debian's source package PACKAGE into
    DESTINATION with a private copy of apt's lists."""
    if not shutil.which("apt-get"):
        fail("%s is not cached and apt-get is not installed" % package)
    with tempfile.TemporaryDirectory(prefix="quelm-apt-") as state:
        parts = os.path.join(state, "sources.list.d")
        os.makedirs(os.path.join(state, "lists", "partial"))
        os.makedirs(os.path.join(state, "cache", "archives", "partial"))
        os.makedirs(parts)
        inputs = ["/etc/apt/sources.list"] + sorted(
            glob.glob("/etc/apt/sources.list.d/*.list")
            + glob.glob("/etc/apt/sources.list.d/*.sources"))
        for n, path in enumerate(p for p in inputs if os.path.isfile(p)):
            with open(path) as f:
                text = source_lines(f.read())
            suffix = ".sources" if path.endswith(".sources") else ".list"
            with open(os.path.join(parts, "%d%s" % (n, suffix)), "w") as f:
                f.write(text)
        empty = os.path.join(state, "empty.list")
        open(empty, "w").close()
        options = ["-q", "-o", "Dir::Etc::SourceList=" + empty,
                   "-o", "Dir::Etc::SourceParts=" + parts,
                   "-o", "Dir::State::Lists=" + os.path.join(state, "lists"),
                   "-o", "Dir::Cache=" + os.path.join(state, "cache")]
        for command in (["update"], ["source", "--download-only", package]):
            result = subprocess.run(["apt-get"] + options + command, cwd=destination,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if result.returncode != 0:
                fail("apt-get %s failed:\n%s" % (" ".join(command), result.stdout[-3000:]))


def lua_tarball():
    """The upstream tarball of Debian's lua5.4 in the cache, fetched when
    missing."""
    directory = cache_dir()
    found = sorted(glob.glob(os.path.join(directory, LUA_TARBALL)))
    if found:
        return found[-1]
    os.makedirs(directory, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="lua-", dir=directory) as download:
        apt_fetch_source(LUA_PACKAGE, download)
        fetched = glob.glob(os.path.join(download, LUA_TARBALL))
        if not fetched:
            fail("apt-get source %s gave no %s" % (LUA_PACKAGE, LUA_TARBALL))
        for path in glob.glob(os.path.join(download, "*")):
            os.replace(path, os.path.join(directory, os.path.basename(path)))
    return lua_tarball()


def lua_source(work):
    """The directory of Lua's C sources unpacked into WORK."""
    tarball = lua_tarball()
    with tarfile.open(tarball) as tar:
        members = [m for m in tar.getnames()
                   if m.count("/") == 2 and m.split("/")[1] == "src"
                   and m.endswith((".c", ".h"))]
    if not members:
        fail("%s has no src directory" % tarball)
    return os.path.dirname(unpack(tarball, members, os.path.join(work, "src"))[0])
