#!/usr/bin/env bash
# scripts/check-setup.sh, which decides whether CI runs the set-up, answers "not set up" when one
# package is missing (a 32-bit one included) or when apt cannot fetch the libpng source package
# the Windows builds compile, and "set up" when everything is there. The package tools are
# stand-ins that answer from a list.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-setup.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in bash sed grep dirname; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
# dpkg-query -W -f=... PACKAGE: installed unless the package is named in $work/missing.
cat >"$work/bin/dpkg-query" <<STUB
#!/bin/sh
for last; do :; done
if grep -qx "\$last" "$work/missing" 2>/dev/null; then echo "no packages found matching \$last" >&2; exit 1; fi
echo "install ok installed"
STUB
# apt-cache showsrc PACKAGE: a source record unless $work/no-source exists.
cat >"$work/bin/apt-cache" <<STUB
#!/bin/sh
[ -e "$work/no-source" ] || printf 'Package: %s\nBinary: libpng16-16\n' "\$2"
STUB
chmod 755 "$work/bin/dpkg-query" "$work/bin/apt-cache"
failed=0

expect() {
  local what="$1" wanted="$2"
  PATH="$work/bin" bash "$check"
  local status=$?
  if { [ "$wanted" = set-up ] && [ "$status" -ne 0 ]; } || { [ "$wanted" = missing ] && [ "$status" -eq 0 ]; }; then
    echo "$what: expected $wanted, got status $status"
    failed=1
  fi
}

expect "everything there" set-up
echo "wine32:i386" >"$work/missing"
expect "the 32-bit wine missing" missing
echo "g++-mingw-w64-i686-posix" >"$work/missing"
expect "a cross compiler missing" missing
rm "$work/missing"
touch "$work/no-source"
expect "no deb-src entry for libpng's source package" missing
exit "$failed"
