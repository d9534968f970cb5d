#!/usr/bin/env bash
# Runs each fuzz target of the sanitizer build (scripts/test-sanitize.sh builds
# them into build-sanitize/fuzz/) for a fixed time, starting from its seeds in
# fuzz/corpus/<target>/, several targets side by side (ZUP_FUZZ_JOBS, by default
# half the cores: each target has a sanitizer's appetite for memory). Any
# sanitizer report, crash, leak or hang fails the run; the input that caused it
# is kept in build-sanitize/fuzz-artifacts/. New inputs the fuzzer finds go to a
# scratch folder, never into the corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUP_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
seconds="${ZUP_FUZZ_SECONDS:-15}"
cores="$(nproc)"
jobs="${ZUP_FUZZ_JOBS:-$(( cores > 1 ? cores / 2 : 1 ))}"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
. "$root/scripts/sanitize/env.sh" ""
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz (run scripts/test-sanitize.sh first)" >&2
  exit 1
fi

# One target: its log in the artifacts folder, its status in <name>.status.
run_one() {
  local exe="$1" name="${1##*/fuzz_}"
  local corpus="$root/fuzz/corpus/$name" scratch status=0
  scratch="$(mktemp -d)"
  "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$scratch" "$corpus" > "$artifacts/$name.log" 2>&1 || status=$?
  echo "$status" > "$artifacts/$name.status"
  rm -rf "$scratch"
}

start=$SECONDS
running=0
for exe in "${targets[@]}"; do
  [ -x "$exe" ] || continue
  run_one "$exe" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=()
for exe in "${targets[@]}"; do
  [ -x "$exe" ] || continue
  name="${exe##*/fuzz_}"
  status="$(cat "$artifacts/$name.status" 2>/dev/null || echo missing)"
  if [ "$status" != 0 ]; then
    failed+=("$name")
    echo "fuzz $name: failed ($status)"
    tail -n 60 "$artifacts/$name.log" || true
  else
    echo "fuzz $name: $(grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$artifacts/$name.log" | tr '\n' ' ')"
  fi
done
echo "fuzz: ${#targets[@]} targets, $jobs at a time, in $((SECONDS - start)) s"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs and logs in $artifacts)" >&2
  exit 1
fi
