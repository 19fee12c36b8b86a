#!/usr/bin/env bash
# Builds the simulator and its benchmark with profile feedback into build-profiled/ (BUILD_DIR
# chooses another): a counting build plays seeded games on shipped levels the benchmark does not
# play, then the optimised build is made from the counts. Then e.g.
#   taskset -c 2 build-profiled/bench/bench_simbench
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
sugar_ensure_packages
build=${BUILD_DIR:-build-profiled}
jobs=${SUGAR_JOBS:-$(nproc)}
targets=(--target sugar-isles --target bench_simbench)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUGAR_PROFILE=generate >/dev/null
find "$build" -name '*.gcda' -delete
cmake --build "$build" -j"$jobs" "${targets[@]}"
for level in 2 21 38 75 96 125 152 185; do
  for bot in random greedy; do
    "$build/app/sugar-isles" sim --level "$level" --bot "$bot" --games 20 --jobs 1 >/dev/null
  done
done
cmake -S . -B "$build" -DSUGAR_PROFILE=use >/dev/null
cmake --build "$build" -j"$jobs" "${targets[@]}"
echo "profiled build ready: $build/app/sugar-isles, $build/bench/bench_simbench"
