#!/usr/bin/env bash
# cmake --install with a prefix puts the whole bundle there: module, images, fonts and licences.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
bundle="$prefix/KalvixLevrider.vst3/Contents"
missing=0
for f in x86_64-linux/KalvixLevrider.so \
         Resources/bkg.png Resources/knob.png Resources/switch.png Resources/button.png \
         Resources/fade-handle.png Resources/automation-select.png Resources/gate-knob.png \
         Resources/LiberationSans-Regular.ttf Resources/LiberationSans-Bold.ttf Resources/LiberationSans-OFL.txt \
         Resources/LICENSE Resources/NOTICE; do
  [ -s "$bundle/$f" ] || { echo "not installed: $f"; missing=1; }
done
exit "$missing"
