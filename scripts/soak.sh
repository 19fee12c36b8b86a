#!/usr/bin/env bash
# The sanitizer soak: `sim` plays every shipped level with the random, the greedy and the player
# bot in the AddressSanitizer + UndefinedBehaviorSanitizer build, and again with a patient bot that pauses
# 6 or 30 s before some moves (past the hint and shuffle timers); every settled board is checked
# (scripts/soak_check.py). A sanitizer report, a soft-lock, a sim error or a broken rule fails
# the soak and prints the level, bot and seed that reproduce it.
# usage: scripts/soak.sh HOURS   rounds of fresh seeds until HOURS have passed (0: one round, as CI)
#        SOAK_GAMES=N            games per level and bot in a round (default 1)
#        SOAK_BOTS=alternate     one plain and one patient bot per level and round, the three
#                                taking turns (CI's short form)
bots=(random greedy player)
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:?usage: scripts/soak.sh HOURS}
games=${SOAK_GAMES:-1}
alternate=$([ "${SOAK_BOTS:-both}" = alternate ] && echo 1 || echo 0)
build=${SOAK_BUILD_DIR:-build-sanitize}
if [ ! -x "$build/app/sugar-isles" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSUGAR_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target sugar-isles >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One level with one bot: prints "ok GAMES BOARDS" or the faults, each line naming the seed.
play() {
  local level=$1 bot=$2 seed=$3 out="$work/$1-$2-$3"
  local status=0 patient=()
  [[ $bot == *+patient ]] && patient=(--patient)
  timeout 1200 "$build/app/sugar-isles" sim --level "$level" --bot "${bot%+patient}" "${patient[@]}" \
    --seed "$seed" --games "$games" --trace "$out.trace" >"$out.json" 2>"$out.err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL level $level, bot $bot, seeds $seed+: sim exited with $status"
    grep -m 5 -E "ERROR|SUMMARY|runtime error|sugar-isles:" "$out.err" || true
    return
  fi
  python3 - "$out.json" "$level" "$bot" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
for kind in ("soft_locks", "errors"):
    for what in s[kind]:
        print(f"FAIL level {sys.argv[2]}, bot {sys.argv[3]}: {kind[:-1].replace('_', '-')} {what}")
PY
  if ! python3 scripts/soak_check.py "res/Level/$level.json" "$out.trace" >"$out.check"; then
    sed "s/^/FAIL bot $bot: /" "$out.check" | grep -v "boards "
  fi
  echo "ok $games $(sed -n 's/^boards //p' "$out.check")"
  rm -f "$out".*
}
export -f play
export build games work

levels=$(ls res/Level/*.json | sed 's|.*/||; s|\.json||' | sort -n)
deadline=$(( $(date +%s) + $(awk "BEGIN {print int($hours * 3600)}") ))
round=0 total_games=0 total_boards=0 failed=0
while :; do
  for level in $levels; do
    if [ "$alternate" = 1 ]; then
      # The patient game takes the bot after the plain one's.
      turn=$(( (level + round) % ${#bots[@]} ))
      chosen=("${bots[$turn]}" "${bots[$(( (turn + 1) % ${#bots[@]} ))]}+patient")
    else
      chosen=("${bots[@]}" "${bots[@]/%/+patient}")
    fi
    for bot in "${chosen[@]}"; do
      echo "$level $bot $(( round * 100000 + level * 100 + 1 ))"
    done
  done | xargs -P "$(nproc)" -n 3 bash -c 'play "$@"' _ >"$work/round.log"
  # Faults listed in scripts/soak-known.txt are shown but do not fail.
  while read -r line; do
    level=$(sed -nE 's/.*(Level\/|level )([0-9]+).*/\2/p' <<<"$line")
    kind=$(sed -E 's/seed [0-9]+, moves -?[0-9]+: //' <<<"$line" |
      grep -oE 'empty cell|row of three|column of three|holes|moves|score|won with|became|shuffled during|lost during|soft-lock|error' | head -n 1)
    if grep -qx "$level $kind" scripts/soak-known.txt; then
      echo "$level $kind" >>"$work/known"
    else
      echo "$line"
      failed=1
    fi
  done < <(grep '^FAIL' "$work/round.log")
  [ -f "$work/known" ] && sort "$work/known" | uniq -c | sort -k2n | sed 's/^ *\([0-9]*\) \(.*\)/known: level \2 (\1 times)/' && rm "$work/known"
  total_games=$(( total_games + $(awk '/^ok/ {s += $2} END {print s + 0}' "$work/round.log") ))
  total_boards=$(( total_boards + $(awk '/^ok/ {s += $3} END {print s + 0}' "$work/round.log") ))
  round=$(( round + 1 ))
  echo "round $round: $total_games games, $total_boards settled boards checked"
  [ "$failed" -ne 0 ] || [ "$(date +%s)" -ge "$deadline" ] && break
done
[ "$failed" -eq 0 ] && echo "soak passed: $total_games games on $(echo "$levels" | wc -w) levels, $total_boards boards"
exit "$failed"
