#!/usr/bin/env bash
# Measures the window's frame time and start-up on a virtual display drawn by Mesa's software
# renderer, the way CI would see it. Arguments go to the benchmark (e.g. --benchmark_filter=Frame).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target bombo_window_bench
export SDL_AUDIODRIVER=dummy
exec tests/platform/sdl/under-xvfb.sh build/bench/bombo_window_bench "$@"
