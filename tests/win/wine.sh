#!/usr/bin/env bash
# Runs Windows programs of one architecture under wine, in a prefix of the test run's own.
#   wine.sh ARCH PREFIX create        a fresh prefix (64-bit for x64, 32-bit for x86), whose
#                                     server then stays up for the tests that follow
#   wine.sh ARCH PREFIX restart       the server and the prefix's programs anew, with this
#                                     environment (DISPLAY, for one)
#   wine.sh ARCH PREFIX stop          ends the prefix's server and every program in it
#   wine.sh ARCH PREFIX run PROGRAM [ARGUMENTS...]
#                                     runs a program; its exit status is the program's
# ARCH is x64 or x86. Exit status 77 (reported as skipped) when wine for ARCH cannot run here.
# The prefix's own programs (services, the desktop) write to PREFIX.log, never to a test's
# output, which the test runner waits on. Programs that open windows need the prefix's programs
# started with the display they use: "restart" with DISPLAY set before them, without it after
# them, in tests that run alone (RUN_SERIAL).
set -uo pipefail
arch="$1"
prefix="$2"
action="$3"
shift 3

# Wine takes absolute prefix paths only.
[[ "$prefix" == /* ]] || prefix="$PWD/$prefix"
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No prompts to install Mono or Gecko: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The loaders themselves: the "wine" wrapper picks the 32-bit one whenever it is installed.
case "$arch" in
  x64) export WINEARCH=win64; loader=/usr/lib/wine/wine64; fallback=wine64 ;;
  x86) export WINEARCH=win32; loader=/usr/lib/wine/wine; fallback=wine ;;
  *) echo "unknown architecture: $arch"; exit 2 ;;
esac
[ -x "$loader" ] || loader="$(command -v "$fallback" || true)"
server=/usr/lib/wine/wineserver
[ -x "$server" ] || server="$(command -v wineserver || true)"

if [ -z "$loader" ] || [ -z "$server" ]; then
  echo "skipped: wine for $arch is not installed (bash scripts/setup.sh installs it)"
  exit 77
fi
if ! "$loader" --version >/dev/null 2>&1; then
  echo "skipped: $loader does not start on this machine ($("$loader" --version 2>&1 | head -n 1))"
  exit 77
fi

# Detached from the runner's output: the server and the prefix's programs outlive this script,
# and the server stays up between the tests until "stop".
start_server() {
  setsid "$server" -p </dev/null >>"$prefix.log" 2>&1
}

case "$action" in
  create)
    [ -d "$prefix" ] && "$server" -k >/dev/null 2>&1
    rm -rf "$prefix" "$prefix.log"
    mkdir -p "$prefix"
    start_server
    if ! "$loader" wineboot --init </dev/null >>"$prefix.log" 2>&1; then
      echo "wineboot failed; see $prefix.log"
      exit 1
    fi
    echo "prefix ready: $prefix"
    ;;
  restart)
    [ -d "$prefix/drive_c" ] || { echo "no prefix at $prefix (its set-up test did not run)"; exit 1; }
    "$server" -k >/dev/null 2>&1
    "$server" -w >/dev/null 2>&1
    start_server
    # The prefix's programs start with the first program that runs.
    "$loader" cmd /c exit </dev/null >>"$prefix.log" 2>&1
    echo "prefix restarted: $prefix${DISPLAY:+ on display $DISPLAY}"
    ;;
  stop)
    [ -d "$prefix" ] && "$server" -k >/dev/null 2>&1
    exit 0
    ;;
  run)
    [ -f "$1" ] || { echo "skipped: $1 is not built (bash scripts/build.sh builds the Windows trees)"; exit 77; }
    [ -d "$prefix/drive_c" ] || { echo "no prefix at $prefix (its set-up test did not run)"; exit 1; }
    exec "$loader" "$@"
    ;;
  *)
    echo "unknown action: $action"
    exit 2
    ;;
esac
