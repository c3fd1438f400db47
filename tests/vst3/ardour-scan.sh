#!/usr/bin/env bash
# Scans the bundle with Ardour's VST3 scanner in a throw-away home and checks what it found.
set -euo pipefail
scanner="$1"
bundle="$2"
if [ ! -x "$scanner" ]; then
  echo "skipped: Ardour's VST3 scanner is not installed (Debian package ardour)"
  exit 77
fi

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# The scanner's cache keeps whole seconds: let the bundle's time be in the past.
sleep 1

out="$(HOME="$home" XDG_CACHE_HOME="$home/cache" LD_LIBRARY_PATH="$(dirname "$scanner")" \
  "$scanner" -v -f "$bundle" 2>&1)" || { echo "$out"; echo "scanner failed"; exit 1; }
echo "$out"

expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "missing from the scan: $1"
    exit 1
  fi
}
expect "Found Plugin: KalvixLevrider"
expect "Class: 0 'KalvixLevrider' 'Audio Module Class'"
expect 'category="Fx|Tools"'
expect 'name="KalvixLevrider"'
expect 'vendor="Kalvix"'
expect 'version="1.2.3"'
expect 'uid="F2AEE70D00DE4F4E4B766C784B7A6C72"'
expect 'n_inputs="2" n_outputs="2" n_aux_inputs="2"'
expect "dir: kInput type: kAux"
# Each Ardour version keeps its own cache folder (ardour7, ardour8, ...).
ls "$home"/cache/ardour[0-9]*/vst/*.v3i >/dev/null
