#!/usr/bin/env bash
# Runs each fuzz target of the sanitizer build (scripts/test-sanitize.sh builds
# them into build-sanitize/fuzz/) for a fixed time, starting from its seeds in
# fuzz/corpus/<target>/. Any sanitizer report, crash, leak or hang fails the
# run; the input that caused it is kept in build-sanitize/fuzz-artifacts/.
# New inputs the fuzzer finds go to a scratch folder, never into the corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUP_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
# 15 seconds a target: 12 targets take about three minutes.
seconds="${ZUP_FUZZ_SECONDS:-15}"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
. "$root/scripts/sanitize/env.sh" ""
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz (run scripts/test-sanitize.sh first)" >&2
  exit 1
fi
failed=()
for exe in "${targets[@]}"; do
  [ -x "$exe" ] || continue
  name="${exe##*/fuzz_}"
  corpus="$root/fuzz/corpus/$name"
  scratch="$(mktemp -d)"
  echo "fuzz $name: ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$scratch" "$corpus" > "$artifacts/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 60 "$artifacts/$name.log"
  else
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$artifacts/$name.log" | tr '\n' ' '
    echo
  fi
  rm -rf "$scratch"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs and logs in $artifacts)" >&2
  exit 1
fi
