#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in an ordinary
# build, once with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (which also replays every fuzzer's corpus), and
# builds the libFuzzer targets with clang for a short bounded run each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
bash "$root/scripts/setup.sh"
bash "$root/scripts/check-layers.sh"
summaries=()

run_tests() {
  local build=$1 log="$1.ctest.log"
  if ! ctest --test-dir "$build" --output-on-failure -j"$jobs" > "$log" 2>&1; then
    cat "$log"
    exit 1
  fi
  tail -n 3 "$log"
  summaries+=("$(basename "$build"): $(grep -E 'tests passed' "$log")")
}

echo "== ordinary build"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_tests "$root/build"

echo "== sanitized build"
bash "$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQIV_SANITIZE=ON -DQIV_BUILD_APP=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/leak-suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_tests "$root/build-sanitize"

echo "== fuzzers"
CXX=clang++ bash "$root/scripts/build.sh" "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQIV_FUZZ=ON -DQIV_SANITIZE=ON -DQIV_BUILD_APP=OFF
bash "$root/scripts/fuzz.sh" "$root/build-fuzz" "${QIV_FUZZ_SECONDS:-15}"

echo "== summary"
printf '%s\n' "${summaries[@]}"
