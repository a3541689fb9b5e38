#!/usr/bin/env bash
# Measures the window's frame time (and its ratio to the bare reference scene drawn in the same
# run) and the start-up on a virtual display drawn by Mesa's software renderer, the way CI would
# see it: once on OpenGL 3.3 core, then once on OpenGL ES 3.0 through EGL. Arguments go to the
# benchmark (e.g. --benchmark_filter=Frame).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target bombo_window_bench
export SDL_AUDIODRIVER=dummy
for gles in 0 1; do
  echo "== window benchmark, $( ((gles)) && echo 'OpenGL ES 3.0' || echo 'OpenGL 3.3 core') =="
  BOMBO_GLES=$gles tests/platform/sdl/under-xvfb.sh build/bench/bombo_window_bench "$@"
done
