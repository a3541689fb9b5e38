#!/usr/bin/env bash
# Builds the browser version into build-web/: build-web/index.html with its .js, .wasm and .data.
# Installs what it needs, builds the browser libraries from Debian's sources once (they are
# cached outside the checkout, see build-libs.sh) and takes the sounds and pictures from a
# desktop build's assets: BOMBO_HOST_BUILD (default build/), configured and its assets made when
# needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/deps.sh
bash tools/web/deps.sh
jobs=${BOMBO_JOBS:-$(nproc)}

prefix=$(BOMBO_WEB_JOBS=$jobs bash tools/web/build-libs.sh | tail -n 1)
host=${BOMBO_HOST_BUILD:-build}
[[ -f $host/CMakeCache.txt ]] || cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$host" -j "$jobs" --target bombo_assets

source tools/web/env.sh
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOMBO_WEB_PREFIX="$prefix" \
  -DBOMBO_HOST_ASSETS="$PWD/$host/assets" >/dev/null
cmake --build build-web -j "$jobs"
echo "bombo: the browser version is in build-web/ (index.html)"
