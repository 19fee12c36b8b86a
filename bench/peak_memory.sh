#!/usr/bin/env bash
# Peak memory (resident set, MB) of every mode over 60 s of game time, and over 8 s for
# comparison: a mode that keeps something per frame shows it as a difference between the two.
# usage: bench/peak_memory.sh [BUILD_DIR]   (the window mode needs xvfb-run)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/app/sugar-isles
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
peak() {  # peak RSS in MB of the command
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{printf "%d", $1 / 1024}'
}
printf 'wait %s\n' 8 >"$data/8.txt"
printf 'wait %s\n' 60 >"$data/60.txt"
printf '%-28s %8s %8s\n' mode "8 s" "60 s"
for level in "" "--level 5"; do
  name="screenshot ${level:-menu}"
  a=$(peak "$bin" --data-dir "$data" --screenshot "$data/shot.png" --after 8 $level)
  b=$(peak "$bin" --data-dir "$data" --screenshot "$data/shot.png" --after 60 $level)
  printf '%-28s %8s %8s\n' "$name" "$a" "$b"
done
a=$(peak "$bin" sim --level 5 --seed 1 --script "$data/8.txt")
b=$(peak "$bin" sim --level 5 --seed 1 --script "$data/60.txt")
printf '%-28s %8s %8s\n' "sim --level 5 (script wait)" "$a" "$b"
if command -v xvfb-run >/dev/null; then
  # The window runs in real time: 8 and 60 s of wall clock.
  a=$(peak timeout -s INT 8 xvfb-run -a "$bin" --data-dir "$data" --level 5 || true)
  b=$(peak timeout -s INT 60 xvfb-run -a "$bin" --data-dir "$data" --level 5 || true)
  printf '%-28s %8s %8s\n' "window --level 5 (Xvfb)" "$a" "$b"
fi
