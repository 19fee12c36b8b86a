#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs every one of them at once
# for SECONDS each, starting from the committed seed corpus. A crash, leak or sanitizer report
# fails the run; its input is kept under fuzz/crashes/<target>/ and printed in hex.
# usage: fuzz/run.sh SECONDS [TARGET...]   (FUZZ_FORK=N runs N processes per target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(Level Store Sheet Animations Particles BitmapFont TrueType)
. scripts/deps.sh
sugar_ensure_packages
sugar_ensure_fuzz_packages
build=${FUZZ_BUILD_DIR:-build-fuzz}
fork=()
[ -n "${FUZZ_FORK:-}" ] && fork=(-fork="$FUZZ_FORK")

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUGAR_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target $(printf 'Fuzz%s ' "${targets[@]}") >/dev/null

declare -A dict=([Level]=json [Store]=json [Sheet]=xml [Animations]=xml [Particles]=xml [BitmapFont]=xml [TrueType]=ttf)
# A font is larger than any other file read; its seed is the shipped font whole.
declare -A maxLength=([TrueType]=262144)
pids=()
for t in "${targets[@]}"; do
  # The committed corpus stays as it is; what the run learns goes to the build folder.
  work="$build/corpus/$t"
  crashes="fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  # -detect_leaks=0: the engine's caches and release pool keep objects past one input, so the
  # per-input leak check would scan the whole heap after nearly every input (a hundred times
  # slower). Leaks are the sanitizer test run's to find.
  "$build/fuzz/Fuzz$t" "$work" "fuzz/corpus/$t" -dict="fuzz/${dict[$t]}.dict" -max_total_time="$seconds" \
    -max_len="${maxLength[$t]:-65536}" -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$crashes/" -print_final_stats=1 -detect_leaks=0 \
    "${fork[@]}" >"$build/Fuzz$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  log="$build/Fuzz$t.log"
  # One process prints its final stats; fork mode only its running count (#N).
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [ -z "$runs" ] && runs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "FAIL Fuzz$t after $runs runs (status $status); see $build/Fuzz$t.log"
    grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -n 20
    for input in "fuzz/crashes/$t"/*; do
      [ -f "$input" ] || continue
      echo "input $input:"
      od -An -tx1 "$input" | head -n 16
    done
  else
    echo "ok   Fuzz$t: $runs runs, 0 crashes"
  fi
done
exit "$failed"
