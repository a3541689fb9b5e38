# Sourced by the browser build's scripts: Debian's emscripten set up to run here.
# - its cache of system libraries is read-only, so a writable copy of it lives beside the
#   browser libraries' cache (EM_FROZEN_CACHE must be empty, not 0, to let it be written);
# - optimised builds run acorn and terser from Debian's system-wide node modules.
BOMBO_WEB_CACHE=${BOMBO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bombo-web}
bombo_emcc_version=$(emcc -dumpversion 2>/dev/null || echo unknown)
export EM_CACHE=$BOMBO_WEB_CACHE/emcache-$bombo_emcc_version
export EM_FROZEN_CACHE=
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
source "$(dirname "${BASH_SOURCE[0]}")/../cache-claim.sh"
if cache_claim "$EM_CACHE/.copied" "$BOMBO_WEB_CACHE/.emcache.lock" \
  "another copy of emscripten's cache into $EM_CACHE"; then
  rm -rf "$EM_CACHE.tmp" && cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
  chmod -R u+w "$EM_CACHE.tmp" && rm -rf "$EM_CACHE" && mv "$EM_CACHE.tmp" "$EM_CACHE"
  touch "$EM_CACHE/.copied"
  flock -u "$cache_lock"
fi
