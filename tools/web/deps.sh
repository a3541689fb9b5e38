#!/usr/bin/env bash
# Installs what the browser build needs on top of tools/deps.sh: Debian's emscripten, Debian's
# Chromium for the browser tests, Tcl (SQLite's amalgamation is made by a Tcl script), and
# Debian's source lists, from which tools/web/build-libs.sh takes the libraries' sources. Then
# npm's puppeteer-core for the tests, into tests/web/node_modules. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"

packages=(emscripten chromium tcl dpkg-dev npm)

sources=/etc/apt/sources.list.d/bombo-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "bombo: the browser build needs Debian's source lists (deb-src); run as root" >&2
    exit 1
  fi
  echo "bombo: enabling Debian's source lists in $sources"
  cat >"$sources" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  # npm may come with a node of its own rather than from Debian
  [[ $p == npm ]] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "bombo: these Debian packages are missing; run as root or install them: ${missing[*]}" >&2
    exit 1
  fi
  need_update=1
fi
((need_update)) && apt-get update -qq
if ((${#missing[@]})); then
  echo "bombo: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests' driver, at the versions tests/web/package-lock.json fixes.
if [[ ! -d ../../tests/web/node_modules/puppeteer-core ]]; then
  (cd ../../tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
