#!/usr/bin/env bash
# Succeeds when every package that the set-up installs is already there (the 32-bit ones
# included) and apt can fetch the libpng source package that the Windows builds compile.
set -u
cd "$(dirname "$0")/.."
packages=$(sed -n '/^PACKAGES=(/,/^)/p' scripts/setup.sh | sed '1d;$d')
for p in $packages; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || exit 1
done
apt-cache showsrc libpng1.6 2>/dev/null | grep -q '^Package:' || exit 1
exit 0
