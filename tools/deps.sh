#!/usr/bin/env bash
# Installs the Debian packages Bombo builds and runs with, and those named as arguments (the
# browser build's, from tools/web/deps.sh). Safe to run again: it asks apt-get only for what is
# missing, and updates the lists only then.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang
  libsqlite3-dev sqlite3 libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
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
