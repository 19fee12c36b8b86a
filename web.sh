#!/usr/bin/env bash
# Builds the browser version into build-web/ and serves it on 127.0.0.1.
#   ./web.sh               build, then serve (PORT=8080 by default)
#   ./web.sh --build-only  build only
set -euo pipefail
cd "$(dirname "$0")"
build_only=0
case "${1:-}" in
  "") ;;
  --build-only) build_only=1 ;;
  *) echo "usage: ./web.sh [--build-only]" >&2; exit 2 ;;
esac
. scripts/deps.sh
sugar_ensure_web_packages
# Emscripten's optimiser runs on node and needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
build=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
[ "$build_only" = 1 ] && exit 0
port=${PORT:-8080}
echo "Sugar Isles: http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build" >/dev/null 2>&1
