#!/usr/bin/env bash
# Runs a Windows test program that opens windows under 64-bit wine on a private X server: the
# prefix's programs restarted with that display for the run, and without it afterwards for the
# tests that follow (so the test runs alone).
#   wine-window.sh WINE_SH PREFIX PROGRAM [ARGUMENTS...]
set -uo pipefail
wine_sh="$1"
prefix="$2"
shift 2
[ -f "$1" ] || { echo "skipped: $1 is not built (bash scripts/build.sh builds the Windows trees)"; exit 77; }
command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed (bash scripts/setup.sh installs it)"; exit 77; }

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  wine_sh="$1"; prefix="$2"; shift 2
  bash "$wine_sh" x64 "$prefix" restart || exit $?
  bash "$wine_sh" x64 "$prefix" run "$@"' _ "$wine_sh" "$prefix" "$@"
status=$?
env -u DISPLAY bash "$wine_sh" x64 "$prefix" restart >/dev/null
exit "$status"
