#!/usr/bin/env bash
# Kills `bombo --headless --save` with SIGKILL at random moments of its match, again and again on
# one data folder, and after each kill checks what the store holds: the file whole
# (integrity_check), no draw lost (the draws only ever grow, and a run that ended kept its draw),
# no prize lost, and the balance either the balance after the last draw kept (the kill came after
# the draw was kept) or the balance before the match less the ticket's price (the kill came before).
#
#   tools/kill-loop.sh [KILLS] [BOMBO]    (300 kills of build/src/app/bombo by default)
#
# Prints one line per failed check and a summary; exits 1 if any check failed.
set -euo pipefail

kills=${1:-300}
bombo=${2:-build/src/app/bombo}
price=2.5  # the random ticket of fifteen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
export XDG_STATE_HOME=$work/state

query() { sqlite3 -batch -noheader "$data/prefs.sqlite3" "$1"; }

# How long one whole run takes here: the kills fall anywhere from its start to a little past it.
start=$(date +%s%N)
"$bombo" --headless --save --seed 1 --data-dir "$data" >/dev/null 2>&1
span_ms=$(( ($(date +%s%N) - start) / 1000000 * 11 / 10 ))

corrupt=0 prizes_lost=0 draws_lost=0 wrong_balance=0 finished=0 killed=0 kept=0 won=0
for ((i = 1; i <= kills; i++)); do
  before=$(query "SELECT value FROM prefs WHERE key = 'Puntos'")
  rows=$(query "SELECT count(*) FROM draws")
  "$bombo" --headless --save --seed "$((i + 1))" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v ms="$span_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", ms * r / 32768 / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  ((status == 0)) && finished=$((finished + 1))
  ((status == 137)) && killed=$((killed + 1))

  check=$(query "PRAGMA integrity_check" 2>&1 || true)
  if [[ $check != ok ]]; then
    corrupt=$((corrupt + 1))
    echo "kill $i: the file is damaged: $check"
    continue
  fi
  now=$(query "SELECT count(*) FROM draws")
  balance=$(query "SELECT value FROM prefs WHERE key = 'Puntos'")
  if ((now < rows || now > rows + 1 || (status == 0 && now != rows + 1))); then
    draws_lost=$((draws_lost + 1))
    echo "kill $i: $rows draws before, $now after (exit $status)"
  fi
  if ((now == rows + 1)); then
    kept=$((kept + 1))
    IFS='|' read -r prize after < <(query "SELECT prize, balance FROM draws ORDER BY id DESC LIMIT 1")
    ((prize > 0)) && won=$((won + 1))
    if awk -v a="$balance" -v b="$after" 'BEGIN { exit !(a + 0 < b + 0) }'; then
      prizes_lost=$((prizes_lost + 1))
      echo "kill $i: the draw kept says $after after a prize of $prize, the balance is $balance"
    elif awk -v a="$balance" -v b="$after" 'BEGIN { exit !(a + 0 != b + 0) }'; then
      wrong_balance=$((wrong_balance + 1))
      echo "kill $i: the balance is $balance, the last draw kept says $after"
    fi
  elif ! awk -v a="$balance" -v b="$before" -v p="$price" \
      'BEGIN { exit !(a + 0 == b + 0 || a + 0 == b - p) }'; then
    wrong_balance=$((wrong_balance + 1))
    echo "kill $i: no draw kept, the balance went from $before to $balance"
  fi
done

echo "$kills runs ($killed killed with SIGKILL, $finished ran to their end), $kept draws kept" \
     "($won won a prize): $corrupt corrupt, $prizes_lost prizes lost, $draws_lost draws lost," \
     "$wrong_balance balances that are neither the last draw's balance after nor the balance" \
     "before less the price"
((corrupt + prizes_lost + draws_lost + wrong_balance == 0))
