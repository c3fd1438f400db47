#!/usr/bin/env bash
# Configures and builds every deliverable (into dist/) and the tests: the Linux tree in build/,
# and the Windows x64 and x86 trees, cross-built with mingw-w64, in build/win-x64 and build/win-x86.
# JOBS sets how many compilations run at once (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"

for target in x64:x86_64-w64-mingw32 x86:i686-w64-mingw32; do
  arch="${target%%:*}"
  triple="${target#*:}"
  if ! command -v "$triple-g++-posix" >/dev/null; then
    echo "$triple-g++-posix is not installed: the Windows $arch module is not built (bash scripts/setup.sh installs it)"
    continue
  fi
  # The Windows bundles' moduleinfo.json comes from this machine's tree, built above.
  cmake -S . -B "build/win-$arch" --toolchain "cmake/toolchains/$triple.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DKALVIX_HOST_BUILD_DIR="$PWD/build"
  cmake --build "build/win-$arch" -j"$jobs"
done
