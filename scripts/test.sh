#!/usr/bin/env bash
# Builds what changed, then runs the whole test suite: one line per test, and the whole output of
# a failing build or test. JOBS sets how many run at once (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
echo "Building (the log goes to build/build.log)"
if ! bash scripts/build.sh >build/build.log 2>&1; then
  cat build/build.log
  echo "The build failed."
  exit 1
fi
# ctest announces each test as it starts and again as it ends: keep the ends.
cd build
ctest --output-on-failure -j"${JOBS:-$(nproc)}" | grep --line-buffered -vE '^ +Start +[0-9]+: '
