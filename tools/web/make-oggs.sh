#!/usr/bin/env bash
# Compresses every WAV under a desktop build's assets folder into Ogg Vorbis at the same place
# under another: make-oggs.sh SOX FROM TO. Several at a time. At the bitrates a phone's speaker
# cannot tell from more: the spoken numbers (mono speech at 22 kHz) at Vorbis's lowest quality,
# the effects one step above it.
set -euo pipefail
sox=$1 from=$2 to=$3
cd "$from"
find . -name '*.wav' -print0 | sed -z 's/\.wav$//' |
  xargs -0 -P "$(nproc)" -I{} sh -c '
    case $3 in ./sfx/*) quality=0 ;; *) quality=-1 ;; esac
    mkdir -p "$(dirname "$2/$3")" && "$1" "$3.wav" -C "$quality" "$2/$3.ogg"' \
    _ "$sox" "$to" {}
