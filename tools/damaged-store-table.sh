#!/usr/bin/env bash
# Damages copies of a store of six draws (the file cut short at ten offsets, one byte flipped at
# twenty), lets `bombo --headless --save` open each, and prints a table: what the salvage kept
# (the draws in the live store before the run's own), the balance the run started from, and what
# the player was told on stderr.
#
#   tools/damaged-store-table.sh [BOMBO]    (build/src/app/bombo by default)
set -euo pipefail

bombo=${1:-build/src/app/bombo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state

# The store: six matches played and saved.
for seed in 1 2 3 4 5 6; do
  "$bombo" --headless --save --seed "$seed" --data-dir "$work/store" >/dev/null 2>&1
done
store=$work/store/prefs.sqlite3
size=$(stat -c %s "$store")
balance=$(sqlite3 -batch -noheader "$store" "SELECT value FROM prefs WHERE key = 'Puntos'")
echo "A store of $size bytes, 6 draws, balance $balance"
echo
printf '| %-22s | %-11s | %-7s | %s |\n' "damage" "draws kept" "balance" "told on stderr"
printf '|%s|%s|%s|%s|\n' "------------------------" "-------------" "---------" "---"

run() {  # NAME: opens the damaged copy in $work/case and prints its row
  local out err draws start told
  out=$("$bombo" --headless --save --seed 100 --data-dir "$work/case" 2>"$work/err") || true
  err=$(tr '\n' ' ' <"$work/err" | sed 's/ *$//; s#'"$work"'/case/##g')
  draws=$(sqlite3 -batch -noheader "$work/case/prefs.sqlite3" "SELECT count(*) FROM draws" 2>&1)
  # The run keeps a draw of its own when it gets to the end.
  grep -q "^Saved ticket: yes" <<<"$out" && draws=$((draws - 1))
  start=$(sed -n 's/^Points: \([0-9.]*\) -> .*/\1/p' <<<"$out")
  told=${err:-(nothing)}
  printf '| %-22s | %-11s | %-7s | %s |\n' "$1" "$draws of 6" "$start" "$told"
}

for fraction in 0.005 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9; do
  at=$(awk -v s="$size" -v f="$fraction" 'BEGIN { printf "%d", s * f }')
  rm -rf "$work/case" && mkdir "$work/case" && head -c "$at" "$store" >"$work/case/prefs.sqlite3"
  run "cut at $at"
done
for ((k = 0; k < 20; k++)); do
  at=$((k * size / 20 + 37))
  rm -rf "$work/case" && mkdir "$work/case" && cp "$store" "$work/case/prefs.sqlite3"
  byte=$(od -An -tu1 -j "$at" -N1 "$store" | tr -d ' ')
  printf "$(printf '\\%03o' $((byte ^ 0xff)))" |
    dd of="$work/case/prefs.sqlite3" bs=1 seek="$at" conv=notrunc status=none
  run "byte $at flipped"
done
