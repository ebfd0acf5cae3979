#!/usr/bin/env bash
# Builds and starts the editor; an optional argument names a file to open.
set -euo pipefail
BUILD_TARGETS="quorvan quorvan_data"
. "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Quorvan on a virtual display (Xvfb)."
  exec xvfb-run -a "$BUILD_DIR/bin/quorvan" "$@"
fi
exec "$BUILD_DIR/bin/quorvan" "$@"
