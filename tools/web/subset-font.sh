#!/usr/bin/env bash
# Cuts a font down to the characters the browser build can show: subset-font.sh PYFTSUBSET FONT
# OUT SOURCES... keeps the letters and punctuation of the game's four languages and every
# character written in the given sources (the game's texts), with the font's layout and hinting,
# so that what is drawn looks as on the desktop. fonttools' pyftsubset does the cutting.
set -euo pipefail
pyftsubset=$1 font=$2 out=$3
shift 3
texts=$(mktemp)
trap 'rm -f "$texts"' EXIT
cat "$@" >"$texts"
# Basic Latin, Latin-1 (Spanish, Portuguese, French, English), French's œ Œ Ÿ, the typographic
# punctuation (dashes, quotes, ellipsis, narrow no-break space, guillemets), the euro sign, the
# arrows and the play marks.
languages=U+0020-007E,U+00A0-00FF,U+0152-0153,U+0178,U+2010-2027,U+202F-203A,U+20AC,U+2190-2193
languages+=,U+25B6,U+25C0
mkdir -p "$(dirname "$out")"
"$pyftsubset" "$font" --text-file="$texts" --unicodes="$languages" --layout-features='*' \
  --output-file="$out.tmp" 2> >(grep -v 'FFTM NOT subset' >&2)
mv "$out.tmp" "$out"
