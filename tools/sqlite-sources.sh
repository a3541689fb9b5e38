#!/usr/bin/env bash
# Prepares the SQLite sources both builds compile, from Debian's source package sqlite3 (the one
# Debian's own library is built from), once, into a cache outside the checkout:
#   ${XDG_CACHE_HOME:-~/.cache}/bombo-sqlite/src-<key>
# with the amalgamation (sqlite3.c, sqlite3.h, sqlite3ext.h, made by SQLite's own Tcl tooling) and
# the recovery extension of ext/recover (sqlite3recover.c, sqlite3recover.h, dbdata.c), which
# Debian's shared library leaves out: the store's salvage reads a damaged file's pages with it.
# <key> is made of the source version apt would fetch and this script. Prints the folder on its
# last line. Needs deb-src lines, dpkg-dev and tcl (tools/deps.sh installs them).
set -euo pipefail
source "$(dirname "$0")/cache-claim.sh"

if ! dsc=$(cd /tmp && apt-get source --print-uris sqlite3 2>&1 | grep -o "[^ ']*\.dsc " | sort); then
  echo "bombo: apt cannot name SQLite's source package (no deb-src lines? run tools/deps.sh)" >&2
  exit 1
fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/bombo-sqlite
key=$( { echo "$dsc"; cat "$0"; } | sha256sum | cut -c1-16)
out=$cache/src-$key
if ! cache_claim "$out/.complete" "$cache/.lock-$key" "another preparation of SQLite's sources in $out"; then
  echo "$out"
  exit 0
fi

echo "bombo: preparing SQLite's sources from Debian's source package into $out (once)" >&2
work=$(mktemp -d "$cache/work-XXXXXX")
trap 'rm -rf "$work"' EXIT
(
  cd "$work"
  apt-get source --download-only -qq sqlite3
  for d in *.dsc; do dpkg-source --no-check -x "$d"; done
  src=$(find "$work" -maxdepth 1 -type d -name "sqlite3-[0-9]*" | head -n 1)
  mkdir build && cd build
  "$src/configure"
  make -j "${BOMBO_JOBS:-4}" sqlite3.c sqlite3.h
  rm -rf "$out" && mkdir -p "$out"
  cp sqlite3.c sqlite3.h "$src/src/sqlite3ext.h" "$src/ext/recover/sqlite3recover.c" \
    "$src/ext/recover/sqlite3recover.h" "$src/ext/recover/dbdata.c" "$out/"
) >"$cache/prepare-$key.log" 2>&1 || { tail -n 30 "$cache/prepare-$key.log" >&2; exit 1; }
touch "$out/.complete"
echo "$out"
