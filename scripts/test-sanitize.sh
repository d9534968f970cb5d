#!/usr/bin/env bash
# Builds the tests with clang's AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ (or $ZUP_SANITIZE_BUILD_DIR) and runs them. Any report
# aborts the test that made it, so the run fails. The same build carries the
# fuzz targets (fuzz/), which scripts/fuzz.sh runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${ZUP_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cc="${ZUP_SANITIZE_CC:-clang-19}"
cxx="${ZUP_SANITIZE_CXX:-clang++-19}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DZUP_BUILD_FUZZ=ON \
  -DCMAKE_C_FLAGS_SANITIZE="-O1 -g $flags" \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g $flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS_SANITIZE="$flags" \
  -DZUP_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
. "$root/scripts/sanitize/env.sh" detect_stack_use_after_return=1
cd "$build"
# Tests that open a real window go through SDL, D-Bus and the GL driver,
# which leak at exit and are unloaded before the leak report can name them:
# they run with memory errors checked but leaks not.
windowed='^(WindowTest|Executable)\.'
# The record studio's full video render (label long) takes minutes even unsanitized; it runs in the plain suite.
ctest --output-on-failure -j "$(nproc)" --timeout 600 -E "$windowed" -LE long
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure -j "$(nproc)" --timeout 600 -R "$windowed"
