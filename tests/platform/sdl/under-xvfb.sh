#!/usr/bin/env bash
# Runs a command on a private virtual X display drawn by Mesa's software renderer: CI has no
# screen, and a developer's own screen would make the pictures depend on their machine. The
# server picks a free display number itself, so runs side by side never collide.
set -uo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
dir=$(mktemp -d)
# A screen large enough for a phone's window either way up (2340 x 1080).
Xvfb -displayfd 3 -screen 0 2400x2400x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
for _ in $(seq 200); do
  [[ -s $dir/display ]] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "under-xvfb: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    rm -rf "$dir"
    exit 1
  fi
  sleep 0.05
done
if [[ ! -s $dir/display ]]; then
  echo "under-xvfb: Xvfb gave no display number" >&2
  stop
  exit 1
fi
export DISPLAY=":$(head -n 1 "$dir/display")"
"$@"
status=$?
stop
exit "$status"
