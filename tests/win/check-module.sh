#!/usr/bin/env bash
# Checks a Windows module file as the loader sees it, without running it: its architecture, that
# it exports exactly its format's entry points under their plain names (32-bit ones included),
# that it imports system DLLs only, and that it has resources.
#   check-module.sh OBJDUMP x64|x86 MODULE [EXPORTS]
# EXPORTS: the entry points in sorted order, separated by blanks; the VST3 ones by default.
set -uo pipefail
objdump="$1"
arch="$2"
module="$3"
expected="${4:-ExitDll GetPluginFactory InitDll}"
[ -f "$module" ] || { echo "skipped: $module is not built (bash scripts/build.sh builds it)"; exit 77; }
command -v "$objdump" >/dev/null || { echo "skipped: $objdump is not installed"; exit 77; }

headers="$("$objdump" -p "$module")" || exit 1
failures=()

case "$arch" in
  x64) format=pei-x86-64 ;;
  x86) format=pei-i386 ;;
esac
grep -q "file format $format" <<<"$headers" || failures+=("not a $format module")

exports="$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -nE 's/^\s*\[ *[0-9]+\] (.*)$/\1/p' | sort | tr '\n' ' ')"
[ "$exports" = "$expected " ] || failures+=("exports are '$exports'")

# What every Windows installation has; no compiler run time, no zlib or libpng DLL.
allowed=" kernel32.dll user32.dll gdi32.dll msvcrt.dll ole32.dll oleaut32.dll advapi32.dll shell32.dll comctl32.dll comdlg32.dll uxtheme.dll imm32.dll winmm.dll "
while read -r dll; do
  lower="${dll,,}"
  [[ "$allowed" == *" $lower "* ]] || failures+=("imports $dll")
done < <(sed -nE 's/^\s*DLL Name: (.*)$/\1/p' <<<"$headers")

"$objdump" -h "$module" | grep -q '\.rsrc' || failures+=("no resource section")

echo "exports: $exports"
echo "imports: $(sed -nE 's/^\s*DLL Name: (.*)$/\1/p' <<<"$headers" | tr '\n' ' ')"
if [ "${#failures[@]}" -gt 0 ]; then
  printf 'FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "passed"
