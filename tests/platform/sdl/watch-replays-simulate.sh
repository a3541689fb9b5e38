#!/usr/bin/env bash
# A draw watched again in a window comes out ball for ball as the simulation lists it: the same
# fifteen numbers in the same order, for several seeds and at three window shapes (a phone held
# upright, a small one upright, a landscape window: other layouts, other frame times), the window
# at the fastest speed level and fast-forwarded (ten game frames to each frame drawn), and the
# simulation at the default one.
# Each window has a virtual display of its own (under-xvfb.sh): a window that is not the focused
# one pauses, as the game does on a desktop.
#   watch-replays-simulate.sh path/to/bombo
set -uo pipefail
bombo=$1
here=$(dirname "$0")
seeds=(3 77 2026)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
for size in "1080 2340" "720 1280" "1280 720"; do
  read -r width height <<<"$size"
  pids=()
  for seed in "${seeds[@]}"; do
    "$here/under-xvfb.sh" "$bombo" --watch "$seed" --exit --speed 4 --fast-forward 10 --width "$width" --height "$height" \
      >"$dir/watch-$seed-$width" 2>"$dir/watch-$seed-$width.err" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  for seed in "${seeds[@]}"; do
    listed=$("$bombo" --simulate 1 --seed "$seed" --list | grep "^seed ")
    watched=$(grep "^seed " "$dir/watch-$seed-$width")
    if [[ -z $watched || $watched != "$listed" ]]; then
      echo "seed $seed at ${width}x$height: watched '$watched', listed '$listed'" >&2
      tail -5 "$dir/watch-$seed-$width.err" >&2
      failed=1
    else
      echo "seed $seed at ${width}x$height: $watched"
    fi
  done
done
exit "$failed"
