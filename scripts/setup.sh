#!/usr/bin/env bash
# Installs what the project needs on a fresh Debian machine and builds every deliverable into dist/.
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
)
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"

bash scripts/build.sh
