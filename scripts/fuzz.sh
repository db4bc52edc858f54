#!/usr/bin/env bash
# Runs every libFuzzer target of a build tree for a bounded time, starting
# from the seed corpus the sample-data generator writes: fuzz.sh BUILD SECONDS
set -euo pipefail
build=$1
seconds=${2:-15}
shopt -s nullglob
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  rm -rf "$corpus" && mkdir -p "$corpus"
  "$build/tools/make-sample-client" --corpus "$name" "$corpus"
  echo "fuzzing $name for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=0 "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$build/$name-" "$corpus" > "$build/$name.log" 2>&1 \
    || { tail -n 40 "$build/$name.log"; exit 1; }
done
