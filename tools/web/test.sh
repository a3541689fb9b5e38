#!/usr/bin/env bash
# Builds the browser version (tools/web/build.sh) and runs its tests in Debian's Chromium
# (tests/web, node's test runner). Exits non-zero when anything fails; each test has a time
# limit and the whole run one more (fifteen minutes for each file that runs after another), so
# that a stuck browser fails the run instead of hanging it. The test files run side by side, one for each
# three CPUs of BOMBO_JOBS (default: the CPUs this run may use): a browser, its GPU process and
# the game's page keep about three busy.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/web/build.sh
echo "== browser tests (build-web) =="
export BOMBO_DESKTOP_BIN=${BOMBO_DESKTOP_BIN:-$PWD/${BOMBO_HOST_BUILD:-build}/src/app/bombo}
files=(tests/web/*.test.js)
side_by_side=$(( ${BOMBO_JOBS:-$(nproc)} / 3 ))
((side_by_side > 0)) || side_by_side=1
rounds=$(( (${#files[@]} + side_by_side - 1) / side_by_side ))
rm -rf build-web/screenshots
# A file that stops moving is ended with its Chromium by the tests' own watch (support.js);
# these limits are the last word.
timeout --kill-after=30 $((900 * rounds)) node --test --test-concurrency=$side_by_side \
  --test-timeout=900000 tests/web/
