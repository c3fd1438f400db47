#!/usr/bin/env bash
# Runs Windows programs of one architecture under wine, in a prefix of the test run's own.
#   wine.sh ARCH PREFIX create [SECONDS]
#                                     a fresh prefix (64-bit for x64, 32-bit for x86), whose
#                                     server then stays up for the tests that follow; given up
#                                     after SECONDS (default 150), and then "run" and "restart"
#                                     say that the prefix failed
#   wine.sh ARCH PREFIX restart       the server and the prefix's programs anew, with this
#                                     environment (DISPLAY, for one)
#   wine.sh ARCH PREFIX stop          ends the prefix's server and every program in it
#   wine.sh ARCH PREFIX run PROGRAM [ARGUMENTS...]
#                                     runs a program; its exit status is the program's
# ARCH is x64 or x86. Exit status 77 (reported as skipped) when wine for ARCH cannot run here.
# x86 programs run by the route that tests/win/x86-qemu/route.sh chose for this test run (its
# test win_x86_route), read from x86-qemu/route beside PREFIX: natively, or under qemu-i386,
# in a namespace of their own that each command here enters anew.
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
route_note="natively"
if [ "$arch" = x86 ]; then
  route_dir="${prefix%/*}/x86-qemu"
  route="$(head -n 1 "$route_dir/route" 2>/dev/null)"
  case "$route" in
    native) ;;
    register) route_note="under qemu-i386, by the machine's binfmt_misc" ;;
    namespace)
      route_note="under qemu-i386, in a namespace"
      # The server is a 64-bit program: stopping it needs no namespace.
      [ -n "${KALVIX_X86_NAMESPACE:-}" ] || [ "$action" = stop ] ||
        exec bash "$(dirname "$0")/x86-qemu/in-namespace.sh" "$route_dir" bash "$0" "$arch" "$prefix" "$action" "$@"
      ;;
    loader) loader="$route_dir/wine32-qemu" route_note="under qemu-i386 as the loader" ;;
    skip:*) echo "skipped: ${route#skip: }"; exit 77 ;;
    *) echo "no route for 32-bit programs in $route_dir (the test win_x86_route did not run)"; exit 1 ;;
  esac
elif ! "$loader" --version >/dev/null 2>&1; then
  echo "skipped: $loader does not start on this machine ($("$loader" --version 2>&1 | head -n 1))"
  exit 77
fi

# Says why when the prefix is not there.
prefix_made() {
  if [ -f "$prefix.failed" ]; then
    echo "the $arch prefix could not be made: $(head -n 1 "$prefix.failed")"
    return 1
  fi
  [ -d "$prefix/drive_c" ] || { echo "no prefix at $prefix (its set-up test did not run)"; return 1; }
}

# Detached from the runner's output: the server and the prefix's programs outlive this script,
# and the server stays up between the tests until "stop".
start_server() {
  setsid "$server" -p </dev/null >>"$prefix.log" 2>&1
}

case "$action" in
  create)
    [ -d "$prefix" ] && "$server" -k >/dev/null 2>&1
    rm -rf "$prefix" "$prefix.log" "$prefix.failed"
    mkdir -p "$prefix"
    start_server
    seconds="${1:-150}"
    started=$SECONDS
    timeout -k 10 "$seconds" "$loader" wineboot --init </dev/null >>"$prefix.log" 2>&1
    status=$?
    if [ "$status" -ne 0 ]; then
      if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        failure="wineboot did not finish within $seconds s"
      else
        failure="wineboot failed (exit status $status)"
      fi
      echo "$failure ($route_note); see $prefix.log" >"$prefix.failed"
      echo "$failure ($route_note). $prefix.log ends:"
      tail -n 20 "$prefix.log"
      "$server" -k >/dev/null 2>&1
      exit 1
    fi
    echo "prefix ready in $((SECONDS - started)) s ($route_note): $prefix"
    ;;
  restart)
    prefix_made || exit 1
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
    prefix_made || exit 1
    exec "$loader" "$@"
    ;;
  *)
    echo "unknown action: $action"
    exit 2
    ;;
esac
