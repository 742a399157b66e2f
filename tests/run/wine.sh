# The wine set-up shared by setup, run and wine-session (sourced, not run).
#
# The programs run in a wine prefix of our own, outside the source tree so
# that every clone reuses it: $QUELM_WINEPREFIX, by default
# ~/.cache/quelm/wine32.  WINEPREFIX from the environment is ignored, so a
# user's own prefix is never touched.

wine_prefix=${QUELM_WINEPREFIX:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/quelm/wine32}
case $wine_prefix in
  /*) ;;
  *) wine_prefix=$PWD/$wine_prefix ;;
esac

export WINEPREFIX=$wine_prefix
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installer, no menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
# Wine keeps its server's socket under $TMPDIR: every run must find the same
# server, whatever temporary directory its caller gives it (lit gives each
# run one of its own).
export TMPDIR=/tmp

# wine_prepare_prefix: makes the prefix unless it is ready.  Runs that find
# no prefix wait on its lock while the first one makes it (wineboot, about
# 10 s).  A prefix is ready once its stamp is written; a half-made one is
# made again.  Returns 1 with a message on failure.
wine_prepare_prefix() {
  [ -f "$wine_prefix/.quelm-ready" ] && return 0
  local parent log=$wine_prefix.log
  parent=$(dirname "$wine_prefix")
  if ! mkdir -p "$parent" 2>/dev/null; then
    echo "run: cannot create $parent for the wine prefix" >&2
    return 1
  fi
  if ! (
    flock 9
    [ -f "$wine_prefix/.quelm-ready" ] && exit 0
    rm -rf "$wine_prefix"
    # What wine starts must not hold the lock.  A crash must not start
    # winedbg, which writes into the program's output and takes half a
    # second.  The stamp waits until the registry is on disk.
    {
      wineboot -i &&
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
          /v Debugger /t REG_SZ /d '' /f &&
        { wineserver -k; wineserver -w; } &&
        grep -q '^"Debugger"=""' "$wine_prefix/system.reg"
    } 9>&- </dev/null >"$log" 2>&1 && touch "$wine_prefix/.quelm-ready"
  ) 9>>"$parent/$(basename "$wine_prefix").lock"; then
    echo "run: could not make the wine prefix $wine_prefix:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
}

# only_standard_fds COMMAND...: runs COMMAND with the standard descriptors
# alone (call it in a subshell).  The wine server and the services that the
# first program of a server starts outlive the program: they must not hold
# a descriptor of ours, such as a pipe that CTest reads to its end.
only_standard_fds() {
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    [ "$fd" -gt 2 ] && eval "exec $fd>&-"
  done
  "$@"
}

# wine_start_server: keeps the server up for 30 s after its last program, so
# that its start (0.4 s) is paid once.
wine_start_server() {
  (only_standard_fds wineserver -p30) </dev/null >/dev/null 2>&1 || true
}
