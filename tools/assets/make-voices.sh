#!/usr/bin/env bash
# Speaks the 25 ball numbers in the game's four languages into <out>/<language>/<n>.wav:
# 16-bit mono PCM, leading silence trimmed, normalised, with a short tail.
# Usage: make-voices.sh ESPEAK SOX OUT_DIR NUMBERS_TSV
set -euo pipefail
espeak=$1 sox=$2 out=$3 table=$4
voices=(es en-us fr-fr pt-br)  # by language index

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for language in 0 1 2 3; do
  mkdir -p "$out/$language"
done

while IFS=$'\t' read -r number es en fr pt; do
  [[ -z $number || $number == \#* ]] && continue
  words=("$es" "$en" "$fr" "$pt")
  for language in 0 1 2 3; do
    raw=$work/raw.wav
    "$espeak" -v "${voices[$language]}" -s 150 -w "$raw" -- "${words[$language]}"
    # Trim what espeak leaves around the word, bring the peak to -1 dB, and pad so that even
    # the shortest word lasts a comfortable moment.
    "$sox" "$raw" -r 22050 -c 1 -b 16 -e signed-integer "$out/$language/$number.wav" \
      silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse norm -1 pad 0.03 0.2
  done
done < "$table"
