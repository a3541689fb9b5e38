#!/usr/bin/env bash
# Plays draw S in the desktop build and in the browser build (under node), one fixed step per
# frame, and tells the first frame where the balls' positions differ in a bit:
#   tools/web/trace-diff.sh [SEED]   (after ./play --web, which builds both)
set -euo pipefail
cd "$(dirname "$0")/../.."
seed=${1:-1}
source tools/web/env.sh
cmake --build build -j "$(nproc)" --target bombo_draw_trace >/dev/null
cmake --build build-web -j "$(nproc)" --target bombo_draw_trace >/dev/null
out=$(mktemp -d)
build/bench/bombo_draw_trace build/assets "$seed" >"$out/desktop"
node --no-experimental-fetch build-web/src/app/bombo_draw_trace.js build-web/assets "$seed" >"$out/browser"
echo "desktop: $(tail -n 1 "$out/desktop")"
echo "browser: $(tail -n 1 "$out/browser")"
differ=$(cmp "$out/desktop" "$out/browser" 2>&1 || true)
if [[ -z $differ ]]; then
  echo "the two builds agree bit for bit at every step"
else
  line=${differ##* }
  echo "first difference: frame $((line - 1)) (one 0.02 s game step each)"
  # Which balls differ, by their place in the scene's list, and how.
  paste -d'\n' <(sed -n "${line}p" "$out/desktop" | tr ' ' '\n') \
               <(sed -n "${line}p" "$out/browser" | tr ' ' '\n') |
    awk 'NR % 2 { a = $0; next } a != $0 { print "  ball " (NR / 2 - 2) ": desktop " a ", browser " $0 }' |
    head -n 10
fi
rm -rf "$out"
