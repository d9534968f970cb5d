#!/usr/bin/env bash
# Configures and builds everything into build/ (or $ZUP_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUP_BUILD_DIR:-$root/build}"
type="${ZUP_BUILD_TYPE:-RelWithDebInfo}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$build" -j "$(nproc)"
