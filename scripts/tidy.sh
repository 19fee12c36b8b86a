#!/usr/bin/env bash
# clang-tidy (.clang-tidy: bugprone, performance, the static analyzer) over every source of the
# build's compile database, in parallel, within a time budget: a run over TIDY_BUDGET seconds
# (default 900) fails instead of stretching CI. Findings are printed; any finding fails.
# usage: scripts/tidy.sh [BUILD_DIR]   (SUGAR_JOBS sets the parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${SUGAR_JOBS:-$(nproc)}
budget=${TIDY_BUDGET:-900}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json; configure the build first"; exit 2; }
log="$build/tidy.log"
status=0
# The compile database is GCC's: clang ignores its link-time optimisation flags.
timeout "$budget" run-clang-tidy -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-ignored-optimization-argument \
  "$PWD/(Classes|engine|host|app|tests|bench|fuzz)/" \
  >"$log" 2>&1 || status=$?
# The findings with their source lines, without the per-file chatter.
grep -E -A2 '(error|warning): ' "$log" | grep -v -E '^(Error while processing|[0-9]+ warnings? generated)' || true
if [ "$status" -eq 124 ]; then
  echo "tidy: over the budget of ${budget} s with $jobs jobs"
elif [ "$status" -ne 0 ]; then
  echo "tidy: findings above (the whole output is in $log)"
fi
exit "$status"
