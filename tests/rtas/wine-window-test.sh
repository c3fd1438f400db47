#!/usr/bin/env bash
# Runs a Windows test program under wine with its windows on a private X server: the prefix's
# programs restart on that display for the run and without it afterwards, so the test must run
# alone (RUN_SERIAL).
#   wine-window-test.sh WINE_SH ARCH PREFIX PROGRAM [ARGUMENTS...]
set -uo pipefail
wine_sh="$1"
arch="$2"
prefix="$3"
shift 3
command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed (bash scripts/setup.sh installs xvfb)"; exit 77; }

xvfb-run -a bash -c '
  wine_sh="$1" arch="$2" prefix="$3"
  shift 3
  bash "$wine_sh" "$arch" "$prefix" restart >/dev/null || exit $?
  bash "$wine_sh" "$arch" "$prefix" run "$@"' bash "$wine_sh" "$arch" "$prefix" "$@"
status=$?
bash "$wine_sh" "$arch" "$prefix" restart >/dev/null
exit "$status"
