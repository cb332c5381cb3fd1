#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Needs no display, sound device or printer.
# usage: [PRESET=sanitize] ./test.sh [CTEST OPTION...]
set -euo pipefail
cd "$(dirname "$0")"

preset=${PRESET:-dev}
scripts/check-include-order
scripts/build "$preset"
ctest --test-dir "build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
