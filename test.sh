#!/usr/bin/env bash
# Builds everything and runs every test. BUILD_DIR and CMAKE_ARGS choose another build, SUGAR_JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
sugar_ensure_packages
build=${BUILD_DIR:-build}
jobs=${SUGAR_JOBS:-$(nproc)}
# shellcheck disable=SC2086
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUGAR_WERROR=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600

# The browser build, played in headless Chromium, where the machine has both (SUGAR_WEB_TEST=0 skips).
if [ "${SUGAR_WEB_TEST:-1}" = 1 ] && command -v emcc >/dev/null && command -v chromium >/dev/null; then
  tests/web/run.sh
fi
