#!/usr/bin/env bash
# Installs what is missing, builds and runs the game. With no display the
# game runs headless for a few seconds of frames; extra arguments pass on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
zup="${ZUP_BUILD_DIR:-$root/build}/src/app/zup"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  exec "$zup" --headless --frames 300 --fixed-dt 0.0166667
fi
exec "$zup" "$@"
