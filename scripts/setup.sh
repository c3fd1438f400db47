#!/usr/bin/env bash
# Installs what the project needs on a fresh Debian machine and builds every deliverable into dist/.
set -euo pipefail
cd "$(dirname "$0")/.."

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
