#!/usr/bin/env bash
# Installs what the browser build needs on top of tools/deps.sh: Debian's emscripten, Debian's
# Chromium for the browser tests, Tcl (SQLite's amalgamation is made by a Tcl script), the
# page's own tools (fonttools cuts the fonts down, brotli and gzip compress the files, binaryen
# optimises the wasm), and
# Debian's source lists, from which tools/web/build-libs.sh takes the libraries' sources. Then
# npm's puppeteer-core for the tests, into tests/web/node_modules. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"

packages=(emscripten chromium tcl dpkg-dev fonttools brotli binaryen)
# npm may come with a node of its own rather than from Debian's: then it is not asked for.
command -v npm >/dev/null || packages+=(npm)

# Debian's source lists, from the same places as the machine's binary ones; not the security
# archive's, whose sources cannot be had here (the release's own are what the build takes).
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "bombo: the browser build needs Debian's source lists (deb-src); run as root" >&2
    exit 1
  fi
  echo "bombo: enabling Debian's source lists beside the binary ones"
  for list in /etc/apt/sources.list.d/*.sources; do
    [[ -f $list && $list != */bombo-deb-src.sources ]] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } !/-security/ { sub(/Types: deb\n/, "Types: deb-src\n"); print }' \
      "$list"
  done >/etc/apt/sources.list.d/bombo-deb-src.sources
  if [[ -f /etc/apt/sources.list ]]; then
    grep '^deb ' /etc/apt/sources.list | grep -v -- '-security' | sed 's/^deb /deb-src /' \
      >/etc/apt/sources.list.d/bombo-deb-src.list || true
  fi
  apt-get update -qq
fi
bash ../deps.sh "${packages[@]}"

# The tests' driver, at the versions tests/web/package-lock.json fixes.
if [[ ! -d ../../tests/web/node_modules/puppeteer-core ]]; then
  (cd ../../tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
