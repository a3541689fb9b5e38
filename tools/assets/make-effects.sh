#!/usr/bin/env bash
# Synthesises the game's effect sounds with sox into <out>/sfx/<name>.wav: 16-bit mono PCM at
# 44.1 kHz, each peaking at -3 dB. Nothing is recorded or copied: every sound is made here.
# Usage: make-effects.sh SOX OUT_DIR NAME... (the names the build expects, each made below)
set -euo pipefail
sox=$1 out=$2/sfx
shift 2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

format=(-r 44100 -c 1 -b 16 -e signed-integer)

# tone NAME SECONDS SYNTH... [-- EFFECTS...]: one synthesised voice into the work folder.
tone() {
  local name=$1 seconds=$2
  shift 2
  local synth=() effects=()
  while (($#)) && [[ $1 != -- ]]; do synth+=("$1"); shift; done
  (($#)) && shift
  effects=("$@")
  "$sox" -n "${format[@]}" "$work/$name.wav" synth "$seconds" "${synth[@]}" "${effects[@]}"
}

# notes NAME SECONDS_EACH FREQUENCY...: a short arpeggio of plucked notes, one after another.
notes() {
  local name=$1 each=$2
  shift 2
  local parts=() i=0
  for frequency in "$@"; do
    tone "$name-$i" "$each" pluck "$frequency" -- fade q 0.005 "$each" 0.05
    parts+=("$work/$name-$i.wav")
    i=$((i + 1))
  done
  "$sox" "${parts[@]}" "$work/$name.wav"
}

# finish NAME: peak at -3 dB into the assets.
finish() {
  "$sox" "$work/$1.wav" "${format[@]}" "$out/$1.wav" gain -n -3
}

# Balls and the machine.
tone bola 0.09 sine 1650 -- fade q 0.001 0.09 0.08 lowpass 3000
tone tapa 0.16 brownnoise -- lowpass 700 fade q 0.002 0.16 0.14
tone palas 2.0 brownnoise -- lowpass 420 tremolo 7 35
tone bombo 2.0 brownnoise -- lowpass 160 tremolo 1.5 25
notes lindo 0.12 523.25 659.25 783.99 1046.5

# The ticket: taps on its cells, a refused tap, a drawn ball reaching it, a match.
tone boleto_on 0.06 sine 1250 -- fade q 0.002 0.06 0.04
tone boleto_off 0.06 sine 820 -- fade q 0.002 0.06 0.04
tone boleto_error 0.32 square 160 -- lowpass 1200 fade q 0.01 0.32 0.08
tone boleto_rompe 0.14 pluck 520 -- fade q 0.002 0.14 0.12
notes boleto_gana 0.09 659.25 830.61 987.77 1318.5

# Points, statistics and prizes.
notes puntos 0.08 987.77 1318.5
notes publicidad 0.22 880.0 659.25
notes no_gana 0.22 440.0 392.0 329.63
tone tick 0.03 sine 2400 -- fade q 0.001 0.03 0.025
tone tick_ver 0.03 sine 2000 -- fade q 0.001 0.03 0.025
# The prize presentation: a point, the count rising, (a spare), the win, the closing chord.
tone premio0 0.05 sine 1500 -- fade q 0.001 0.05 0.04
tone premio1 0.6 sine 500-1500 -- tremolo 18 40 fade q 0.01 0.6 0.1
tone premio2 0.05 sine 1200 -- fade q 0.001 0.05 0.04
notes premio3 0.16 392.0 523.25 659.25 783.99 1046.5
notes premio4 0.3 523.25 783.99 1046.5
# The cheer of a won prize: a crowd's roar, swelling and dying away, with claps through it.
tone ovacion-roar 3.0 pinknoise -- sinc 350-3200 tremolo 5 30 fade t 0.4 3.0 1.4
tone ovacion-claps 3.0 whitenoise -- sinc 900-5000 tremolo 13 90 fade t 0.2 3.0 1.2
"$sox" -m "$work/ovacion-roar.wav" "$work/ovacion-claps.wav" "$work/ovacion.wav"

# The interface.
tone boton 0.04 sine 1800 -- fade q 0.001 0.04 0.035
tone menu_on 0.16 sine 420-950 -- fade q 0.005 0.16 0.05
tone menu_off 0.16 sine 950-420 -- fade q 0.005 0.16 0.05
tone menu_entra 0.3 pinknoise -- sinc 600-2500 fade h 0.08 0.3 0.2
tone menu_medio 0.05 sine 1500 -- fade q 0.002 0.05 0.04
tone menu_sale 0.3 pinknoise -- sinc 300-1500 fade h 0.05 0.3 0.22
tone bandera_lanza 0.15 sine 300-1200 -- fade q 0.005 0.15 0.04
tone bandera_agranda 0.07 sine 1000 -- fade q 0.002 0.07 0.05
tone bandera_encoje 0.15 sine 1200-300 -- fade q 0.005 0.15 0.04
notes intro 0.2 392.0 493.88 587.33 783.99

for name in "$@"; do
  finish "$name"
done
