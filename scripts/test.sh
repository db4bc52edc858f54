#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in an ordinary
# build, once with AddressSanitizer and UndefinedBehaviorSanitizer (which also
# replays every fuzzer's corpus), and builds the libFuzzer targets with clang
# for a short bounded run each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/setup.sh"

echo "== ordinary build"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== sanitized build"
bash "$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQIV_SANITIZE=ON -DQIV_BUILD_APP=OFF
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"

echo "== fuzzers"
CXX=clang++ bash "$root/scripts/build.sh" "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQIV_FUZZ=ON -DQIV_SANITIZE=ON -DQIV_BUILD_APP=OFF
bash "$root/scripts/fuzz.sh" "$root/build-fuzz" "${QIV_FUZZ_SECONDS:-15}"
