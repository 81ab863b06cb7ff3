#!/usr/bin/env bash
# Builds everything and runs all tests: the normal build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
suppressions=$PWD/tests/lsan.supp
for variant in normal sanitize; do
  dir=build/$variant
  flags=(-DVELMORA_WERROR=ON)
  [[ $variant == sanitize ]] && flags+=(-DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  echo "== $variant build"
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs"
  # Leaks are checked; tests/lsan.supp says why fontconfig's caches are let go.
  (cd "$dir" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0 \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j"$jobs")
done
echo "All tests passed."
