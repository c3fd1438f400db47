#!/usr/bin/env bash
# Installs what the project needs on a fresh Debian machine (the Windows cross compilers and wine
# included) and builds every deliverable into dist/.
set -euo pipefail
cd "$(dirname "$0")/.."

# Stop at once where this cannot work: it installs Debian packages with apt-get, as root or via sudo.
os="$(. "${KALVIX_OS_RELEASE:-/etc/os-release}" 2>/dev/null; echo " ${ID:-} ${ID_LIKE:-} ")"
case "$os" in
  *" debian "* | *" ubuntu "*) ;;
  *) echo "setup.sh needs Debian or Ubuntu (apt-get); elsewhere install the packages it lists by hand." >&2; exit 1 ;;
esac
if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
  echo "setup.sh installs packages: run it as root, or install sudo." >&2
  exit 1
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  cmake g++ make pkg-config
  juce-modules-source-data
  libpng-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  valgrind
  libx11-dev xvfb xauth
  ardour
  libasound2
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev dpkg-dev
  wine wine64 wine32:i386 xdotool imagemagick fonts-wine
  qemu-user
  libgnustep-gui-dev libgnustep-base-dev gnustep-back0.29-cairo gobjc++
)
export DEBIAN_FRONTEND=noninteractive

# wine32 runs the 32-bit Windows programs: a package of the i386 architecture; where the kernel
# cannot start 32-bit programs, the tests run it under qemu-user's qemu-i386 (tests/win/x86-qemu).
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
# The Windows builds compile libpng from Debian's source package: a deb-src entry for the main
# archive (the security archive does not serve source files).
if ! apt-cache showsrc libpng1.6 2>/dev/null | grep -q '^Package:'; then
  codename="$(. "${KALVIX_OS_RELEASE:-/etc/os-release}" && echo "$VERSION_CODENAME")"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $codename" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    $SUDO tee /etc/apt/sources.list.d/kalvix-deb-src.sources >/dev/null
fi
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"

bash scripts/build.sh
