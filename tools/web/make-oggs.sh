#!/usr/bin/env bash
# Compresses every WAV under a desktop build's assets folder into Ogg Vorbis at the same place
# under another: make-oggs.sh SOX FROM TO. Several at a time.
set -euo pipefail
sox=$1 from=$2 to=$3
cd "$from"
find . -name '*.wav' -print0 | sed -z 's/\.wav$//' |
  xargs -0 -P "$(nproc)" -I{} sh -c 'mkdir -p "$(dirname "$2/$3")" && "$1" "$3.wav" -C 3 "$2/$3.ogg"' \
    _ "$sox" "$to" {}
