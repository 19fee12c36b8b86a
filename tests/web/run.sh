#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (called by ./test.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
./web.sh --build-only
cd tests/web
# The driver comes pinned by the lock file; a fresh clone installs it once.
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
node --test --test-reporter=spec
