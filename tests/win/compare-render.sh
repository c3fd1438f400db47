#!/usr/bin/env bash
# Renders the same settings, signals and block sizes through the Linux bundle and, under wine,
# through a Windows bundle, and compares the two sample by sample.
#   compare-render.sh WINE_SH ARCH PREFIX LINUX_RENDERER WINDOWS_RENDERER BUNDLE WORK_DIR TOLERANCE
set -uo pipefail
wine_sh="$1"
arch="$2"
prefix="$3"
linux_renderer="$4"
windows_renderer="$5"
bundle="$6"
work="$7"
tolerance="$8"

[ -d "$bundle" ] || { echo "skipped: $bundle is not built (bash scripts/build.sh builds it)"; exit 77; }
mkdir -p "$work"
rm -f "$work/linux.bin" "$work/windows-$arch.bin"

"$linux_renderer" "$work/linux.bin" || { echo "the Linux bundle could not render"; exit 1; }
KALVIX_VST3_MODULE="Z:$bundle" bash "$wine_sh" "$arch" "$prefix" run "$windows_renderer" "Z:$work/windows-$arch.bin"
status=$?
[ "$status" -eq 77 ] && exit 77
[ "$status" -eq 0 ] || { echo "the Windows $arch module could not render (exit status $status)"; exit 1; }

"$linux_renderer" --compare "$work/linux.bin" "$work/windows-$arch.bin" "$tolerance"
