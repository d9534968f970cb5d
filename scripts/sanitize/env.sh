# Sourced by the sanitizer scripts: the symbolizer and the options every
# sanitized run shares. $1: extra ASan options of the caller's own.
supp="$root/scripts/sanitize"
# clang's runtime looks for a symbolizer of its own version only; any will do,
# and reports (and suppressions by function) need one.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  sym="$(command -v llvm-symbolizer-19 || command -v llvm-symbolizer || true)"
  if [ -n "$sym" ]; then export ASAN_SYMBOLIZER_PATH="$sym"; fi
fi
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1${1:+:$1}${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
