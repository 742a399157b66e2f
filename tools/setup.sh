# Shared set-up steps of ./build and ./check (sourced, not run).

# need_packages PROBE:PACKAGE ...: installs each PACKAGE whose PROBE (a
# command on PATH or an absolute file name) is missing.
need_packages() {
  local missing=() item probe pkg
  for item in "$@"; do
    probe=${item%%:*}
    pkg=${item#*:}
    if [ "${probe#/}" != "$probe" ]; then
      [ -e "$probe" ] && continue
    else
      command -v "$probe" >/dev/null 2>&1 && continue
    fi
    missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo=sudo; else
      echo "error: missing packages ${missing[*]} and not root (no sudo to install them)" >&2
      exit 1
    fi
  fi
  echo "installing: ${missing[*]}" >&2
  if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null || true
    if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null; then
      echo "error: could not install ${missing[*]} with apt-get" >&2
      exit 1
    fi
  fi
}

# configure_tree DIR TYPE [CMAKE OPTIONS...]: configures DIR when it has no
# build files yet, or when one of the -D options differs from its cache.
configure_tree() {
  local dir=$1 type=$2
  shift 2
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # Paths relative to the source tree let fresh clones share the cache.
    export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=true
  fi
  local stale= option
  if [ ! -f "$dir/build.ninja" ]; then
    stale=1
  else
    for option in "$@"; do
      option=${option#-D}
      grep -qxF -e "${option%%=*}:BOOL=${option#*=}" -e "${option%%=*}:FILEPATH=${option#*=}" \
        "$dir/CMakeCache.txt" || stale=1
    done
  fi
  if [ -n "$stale" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
      -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang "${launcher[@]}" "$@" >/dev/null
  fi
}

# configure_and_build DIR TYPE [NINJA ARGS...]
configure_and_build() {
  local dir=$1 type=$2
  shift 2
  configure_tree "$dir" "$type"
  cmake --build "$dir" -- "$@"
}

# build_optimised DIR [NINJA ARGS...]: the optimised configuration, guided by
# a profile.  The first time, DIR-train is built with programs that count
# their own runs, which tools/train-profile runs over the run-test corpus;
# the profile is then kept, and later builds only rebuild DIR (remove
# DIR-train/quelm.profdata to take a new one).  DIR reads the profile under
# a name that carries its checksum, so that a new profile changes every
# compile command and rebuilds all of DIR: objects guided by two different
# profiles cannot be linked as a whole.  DIR's two programs are optimised
# again as a whole when they are linked.  Only the options among the ninja
# arguments (-j4, -k0) go to the counting build.
build_optimised() {
  local dir=$1
  shift
  local train=$dir-train arg options=()
  for arg in "$@"; do
    case $arg in -*) options+=("$arg") ;; esac
  done
  local profile=$train/quelm.profdata
  if [ ! -f "$profile" ]; then
    configure_tree "$train" Release -DQUELM_PROFILE_GENERATE=ON
    cmake --build "$train" -- "${options[@]}" compiler preprocessor
    "$top/tools/train-profile" "$train" "$profile"
  fi
  local sum stamped
  sum=$(cksum <"$profile")
  stamped=$train/quelm-${sum%% *}.profdata
  if [ ! -f "$stamped" ]; then
    rm -f "$train"/quelm-*.profdata
    cp "$profile" "$stamped"
  fi
  configure_tree "$dir" Release -DQUELM_PROFILE_USE="$stamped" -DQUELM_LTO=ON
  cmake --build "$dir" -- "$@"
}
