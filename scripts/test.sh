#!/usr/bin/env bash
# Builds and runs the whole test suite headless.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure --timeout 300
