#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz_all, clang, in build/fuzz) and runs each for SECONDS,
# up to nproc at a time: with tools/fuzz/dict/<name>.dict when there is one, seeded from a
# scratch copy of tools/fuzz/seeds/<name>/ when there is one. Fails when a target does not
# build or finds a crash (its crash-* file and log are kept in the scratch directory).
#   scripts/run-fuzz.sh [SECONDS]        (20 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: scripts/run-fuzz.sh [SECONDS]" >&2; exit 2; }
parallel=$(nproc 2>/dev/null || echo 2)
root=$PWD
build=build/fuzz
CXX=clang++ cmake -S . -B "$build" -DVELMORA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$parallel" --target fuzz_all

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz.XXXXXX")
run_one() {  # NAME: runs the target in scratch/NAME; its log and exit status go beside it
  local name=$1 dir=$scratch/$1 args=() status=0
  mkdir -p "$dir/corpus"
  if [[ -d tools/fuzz/seeds/$name ]]; then cp -R "tools/fuzz/seeds/$name/." "$dir/corpus/"; fi
  if [[ -f tools/fuzz/dict/$name.dict ]]; then args+=("-dict=$root/tools/fuzz/dict/$name.dict"); fi
  (cd "$dir" && "$root/$build/tools/fuzz/$name" -max_total_time="$seconds" "${args[@]}" corpus) >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}
names=()
for target in "$build"/tools/fuzz/fuzz_*; do
  if [[ -f $target && -x $target ]]; then names+=("$(basename "$target")"); fi
done
((${#names[@]})) || { echo "no fuzz targets in $build/tools/fuzz" >&2; exit 1; }

for name in "${names[@]}"; do
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
  run_one "$name" &
done
wait
failed=0
for name in "${names[@]}"; do
  status=$(cat "$scratch/$name/status" 2>/dev/null || echo "no status")
  echo "$name: $(grep -E '^Done [0-9]+ runs' "$scratch/$name/log" | tail -1)"
  if [[ $status != 0 ]]; then
    failed=1
    echo "== $name failed with status $status (log and crash file in $scratch/$name):" >&2
    tail -30 "$scratch/$name/log" >&2
  fi
done
((failed)) && exit 1
rm -rf "$scratch"
echo "Fuzzing: ${#names[@]} targets ran ${seconds} s each without a finding."
