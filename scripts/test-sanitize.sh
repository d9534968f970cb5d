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
supp="$root/scripts/sanitize"
# clang's runtime looks for a symbolizer of its own version only; any will do,
# and reports (and suppressions by function) need one.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  sym="$(command -v llvm-symbolizer-19 || command -v llvm-symbolizer || true)"
  if [ -n "$sym" ]; then export ASAN_SYMBOLIZER_PATH="$sym"; fi
fi
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build"
# Tests that open a real window go through SDL, D-Bus and the GL driver,
# which leak at exit and are unloaded before the leak report can name them:
# they run with memory errors checked but leaks not.
windowed='^(WindowTest|Executable)\.'
# The record studio's full video render (label long) takes minutes even unsanitized; it runs in the plain suite.
ctest --output-on-failure -j "$(nproc)" --timeout 600 -E "$windowed" -LE long
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure -j "$(nproc)" --timeout 600 -R "$windowed"
