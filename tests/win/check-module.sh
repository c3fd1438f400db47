#!/usr/bin/env bash
# Checks a Windows module as hosts and the loader see it, without running it: its architecture,
# that it exports exactly its format's entry points under their plain names (32-bit ones
# included), that it imports system DLLs only, and that it carries the seven editor images as
# resources of type "PNG", ids 100 to 106, US English. A VST3 bundle is checked with its module in
# the bundle's folder for the architecture and its moduleinfo.json.
#   check-module.sh OBJDUMP x64|x86 BUNDLE            (a VST3 bundle)
#   check-module.sh OBJDUMP x64|x86 MODULE EXPORTS    (a module file of another format)
# EXPORTS: the entry points in sorted order, separated by blanks.
set -uo pipefail
objdump="$1"
arch="$2"
target="$3"
expected="${4:-ExitDll GetPluginFactory InitDll}"
case "$arch" in
  x64) format=pei-x86-64; folder=x86_64-win ;;
  x86) format=pei-i386; folder=x86-win ;;
  *) echo "unknown architecture: $arch"; exit 2 ;;
esac
[ -e "$target" ] || { echo "skipped: $target is not built (bash scripts/build.sh builds it)"; exit 77; }
command -v "$objdump" >/dev/null || { echo "skipped: $objdump is not installed"; exit 77; }

failures=()
if [ $# -ge 4 ]; then
  module="$target"
  [ -f "$module" ] || failures+=("$module is not a file")
else
  name="$(basename "$target")"
  module="$target/Contents/$folder/$name"
  [ -d "$target" ] || failures+=("$target is not a folder")
  [ -f "$module" ] || failures+=("no module at Contents/$folder/$name")
  [ -s "$target/Contents/Resources/moduleinfo.json" ] || failures+=("no Contents/Resources/moduleinfo.json")
fi
if [ ! -f "$module" ]; then
  printf 'FAILED: %s\n' "${failures[@]}"
  exit 1
fi

headers="$("$objdump" -p "$module")" || exit 1

grep -q "file format $format" <<<"$headers" || failures+=("not a $format module")

exports="$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -nE 's/^\s*\[ *[0-9]+\] (.*)$/\1/p' | sort | tr '\n' ' ')"
[ "$exports" = "$expected " ] || failures+=("exports are '$exports'")

# What every Windows installation has; no compiler run time, no zlib or libpng DLL.
allowed=" kernel32.dll user32.dll gdi32.dll msvcrt.dll ole32.dll oleaut32.dll advapi32.dll shell32.dll comctl32.dll comdlg32.dll uxtheme.dll imm32.dll winmm.dll "
while read -r dll; do
  lower="${dll,,}"
  [[ "$allowed" == *" $lower "* ]] || failures+=("imports $dll")
done < <(sed -nE 's/^\s*DLL Name: (.*)$/\1/p' <<<"$headers")

# The resource tree as "type id language", from objdump's listing, where each level's entries
# stand two columns further in than the level above.
resources="$(sed -n '/The .rsrc Resource Directory section:/,/String table starts/p' <<<"$headers" | awk '
  /Entry:/ {
    col = index($0, "Entry:")
    if (!base) base = col
    key = substr($0, col + 7)
    if (key ~ /^name:/) sub(/^name: \[[^]]*\]: /, "", key); else sub(/^ID: /, "", key)
    sub(/, Value:.*/, "", key)
    depth = (col - base) / 2
    if (depth == 0) type = key
    else if (depth == 1) id = key
    else print type, id, key
  }')"
png="$(while read -r type id language; do
  [ "$type" = PNG ] && printf '%d %d\n' "$id" "$language"
done <<<"$resources" | sort -n | tr '\n' ' ')"
[ "$png" = "100 1033 101 1033 102 1033 103 1033 104 1033 105 1033 106 1033 " ] ||
  failures+=("PNG resources (id language) are '$png'")

echo "module: $module"
echo "exports: $exports"
echo "imports: $(sed -nE 's/^\s*DLL Name: (.*)$/\1/p' <<<"$headers" | tr '\n' ' ')"
echo "PNG resources (id language): $png"
if [ "${#failures[@]}" -gt 0 ]; then
  printf 'FAILED: %s\n' "${failures[@]}"
  exit 1
fi
echo "passed"
