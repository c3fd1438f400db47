#!/usr/bin/env bash
# Builds what changed, then runs the whole test suite. JOBS sets how many run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"${JOBS:-$(nproc)}"
