#!/usr/bin/env bash
# Installs the Debian packages Bombo builds and runs with, and those named as arguments (the
# browser build's, from tools/web/deps.sh), and enables Debian's source lists: both builds compile
# SQLite from Debian's source package (tools/sqlite-sources.sh, with Tcl and dpkg-dev), for the
# recovery its shared library leaves out. Safe to run again: it asks apt-get only for what is
# missing, and updates the lists only then.
set -euo pipefail

# Debian's source lists, from the same places as the machine's binary ones; not the security
# archive's, whose sources cannot be had here (the release's own are what the builds take).
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "bombo: the build needs Debian's source lists (deb-src); run as root" >&2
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

packages=(
  build-essential cmake pkg-config clang tcl dpkg-dev
  sqlite3 libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
  libbullet-dev libglm-dev musl-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libepoxy-dev
  espeak-ng sox fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl1 libegl-mesa0 libgles2
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "bombo: these Debian packages are missing; run as root or install them: ${missing[*]}" >&2
    exit 1
  fi
  echo "bombo: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
