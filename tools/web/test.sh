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
# Each file plays in a Chromium of its own, which draws in software on a few cores: two files at
# once where the machine has the cores for both, one at a time where it has not.
cores=${BOMBO_JOBS:-$(nproc)}
files=$(( cores >= 8 ? 2 : 1 ))
echo "bombo: $files browser test file(s) at a time on $cores cores"
timeout --kill-after=30 3600 node --test --test-concurrency="$files" --test-timeout=900000 tests/web/
