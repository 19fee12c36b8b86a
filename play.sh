#!/usr/bin/env bash
# Builds the game when needed and runs it with the given arguments (none: play in a window).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
sugar_ensure_packages
build=${BUILD_DIR:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target sugar-isles >/dev/null
exec "$build/app/sugar-isles" "$@"
