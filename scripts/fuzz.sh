#!/usr/bin/env bash
# Runs every libFuzzer target of a build tree for a bounded time, starting
# from the seed corpus the sample-data generator writes: fuzz.sh BUILD SECONDS
# The targets run side by side, at most FUZZ_JOBS at once (default: half the
# processors), each for the same bounded time.
set -euo pipefail
build=$1
seconds=${2:-15}
jobs=${FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}
shopt -s nullglob

fuzz_one() {
  local fuzzer=$1 name corpus
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  rm -rf "$corpus" && mkdir -p "$corpus"
  "$build/tools/make-sample-client" --corpus "$name" "$corpus"
  local status=0
  ASAN_OPTIONS=detect_leaks=0 "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$build/$name-" "$corpus" > "$build/$name.log" 2>&1 || status=$?
  echo "$status" > "$build/$name.status"
}

names=()
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  echo "fuzzing $(basename "$fuzzer") for ${seconds}s"
  rm -f "$build/$(basename "$fuzzer").status"
  fuzz_one "$fuzzer" &
  names+=("$(basename "$fuzzer")")
done
wait

# A target that wrote no status was stopped before it could (its corpus
# could not be written): that fails too.
failed=0
for name in "${names[@]}"; do
  if [ "$(cat "$build/$name.status" 2>/dev/null)" != 0 ]; then
    echo "$name failed:"
    tail -n 40 "$build/$name.log"
    failed=1
  fi
done
exit $failed
