#!/usr/bin/env bash
# Builds the browser version (tools/web/build.sh) and runs its tests in Debian's Chromium
# (tests/web, node's test runner). Exits non-zero when anything fails; each test has a time
# limit and the whole run one more, so that a stuck browser fails the run instead of hanging it.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/web/build.sh
echo "== browser tests (build-web) =="
export BOMBO_DESKTOP_BIN=${BOMBO_DESKTOP_BIN:-$PWD/${BOMBO_HOST_BUILD:-build}/src/app/bombo}
rm -rf build-web/screenshots
timeout --kill-after=30 1800 node --test --test-concurrency=1 --test-timeout=600000 tests/web/
