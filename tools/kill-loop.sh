#!/usr/bin/env bash
# Kills `bombo --headless --save` with SIGKILL at random moments of its match, again and again on
# one data folder, and after each kill checks what the store holds: the file whole
# (integrity_check), no draw lost (the draws only ever grow, and a run that ended kept its draw),
# no prize lost, and the balance either the balance after the last draw kept (the kill came after
# the draw was kept) or the balance before the match less the ticket's price (the kill came before).
#
#   tools/kill-loop.sh [KILLS] [BOMBO]    (300 kills of build/src/app/bombo by default)
#
# With --salvage first, each run starts instead from the same damaged store of 60 draws (its
# settings' index no longer matches its rows, so that the game salvages it), the kill falls
# within the salvage, and the next start (a whole match) must still find all 60 draws and the
# balance the store had (less the ticket's price, when the killed run got as far as buying one):
#
#   tools/kill-loop.sh --salvage [RUNS] [BOMBO]
#
# Prints one line per failed check and a summary; exits 1 if any check failed.
set -euo pipefail

if [[ ${1:-} == --salvage ]]; then
  shift
  runs=${1:-100}
  bombo=${2:-build/src/app/bombo}
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_STATE_HOME=$work/state
  for ((seed = 1; seed <= 60; seed++)); do
    "$bombo" --headless --save --seed "$seed" --data-dir "$work/store" >/dev/null 2>&1
  done
  store=$work/store/prefs.sqlite3
  balance=$(sqlite3 -batch -noheader "$store" "SELECT value FROM prefs WHERE key = 'Puntos'")
  # One letter of the balance's key in the index: the rows are whole, the index is not.
  page=$(sqlite3 -batch -noheader "$store" \
    "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'")
  size=$(sqlite3 -batch -noheader "$store" "PRAGMA page_size")
  at=$(tail -c +$(( (page - 1) * size + 1 )) "$store" | head -c "$size" | grep -obUa Puntos |
    head -n 1 | cut -d: -f1)
  printf t | dd of="$store" bs=1 seek=$(( (page - 1) * size + at + 5 )) conv=notrunc status=none
  [[ $(sqlite3 -batch -noheader "$store" "PRAGMA integrity_check" | head -n 1) != ok ]]
  # How long a salvage and the match after it take here: the kills fall within the first.
  rm -rf "$work/run" && cp -r "$work/store" "$work/run"
  start=$(date +%s%N)
  "$bombo" --headless --save --seed 999 --data-dir "$work/run" >/dev/null 2>&1
  span_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  killed=0 lost_runs=0 lost_draws=0 wrong=0
  for ((i = 1; i <= runs; i++)); do
    rm -rf "$work/run" && cp -r "$work/store" "$work/run"
    "$bombo" --headless --save --seed 999 --data-dir "$work/run" >/dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v ms="$span_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", ms * r / 32768 / 1000 / 3 }')"
    kill -9 "$pid" 2>/dev/null && killed=$((killed + 1))
    wait "$pid" 2>/dev/null || true
    # The next start: a whole match, which keeps a draw of its own.
    out=$("$bombo" --headless --save --seed 1000 --data-dir "$work/run" 2>/dev/null || true)
    start_balance=$(sed -n 's/^Points: \([0-9.]*\) -> .*/\1/p' <<<"$out")
    now=$(sqlite3 -batch -noheader "$work/run/prefs.sqlite3" "SELECT count(*) FROM draws")
    now=$((now - 1))
    if ((now < 60)); then
      lost_runs=$((lost_runs + 1)) lost_draws=$((lost_draws + 60 - now))
      echo "run $i: the next start found $now of 60 draws"
    fi
    if ! awk -v a="${start_balance:-0}" -v b="$balance" 'BEGIN { exit !(a + 0 == b || a + 0 == b - 2.5) }'; then
      wrong=$((wrong + 1))
      echo "run $i: the next start began from $start_balance, the store held $balance"
    fi
  done
  echo "$runs salvages of a 60-draw store ($killed killed with SIGKILL within the first" \
       "$((span_ms / 3)) ms): $lost_runs lost draws ($lost_draws draws in all), $wrong started" \
       "from another balance than the store's (or the store's less the price)"
  ((lost_runs + wrong == 0))
  exit
fi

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
