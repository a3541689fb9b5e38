#!/usr/bin/env bash
# Installs what the browser build needs on top of tools/deps.sh: Debian's emscripten, Debian's
# Chromium for the browser tests, the page's own tools (fonttools cuts the fonts down, brotli and
# gzip compress the files, binaryen optimises the wasm); Debian's source lists, from which
# tools/web/build-libs.sh takes the libraries' sources, and Tcl come with tools/deps.sh. Then
# npm's puppeteer-core for the tests, into tests/web/node_modules. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"

packages=(emscripten chromium fonttools brotli binaryen)
# npm may come with a node of its own rather than from Debian's: then it is not asked for.
command -v npm >/dev/null || packages+=(npm)

# Debian's source lists come with tools/deps.sh.
bash ../deps.sh "${packages[@]}"

# The tests' driver, at the versions tests/web/package-lock.json fixes.
if [[ ! -d ../../tests/web/node_modules/puppeteer-core ]]; then
  (cd ../../tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
