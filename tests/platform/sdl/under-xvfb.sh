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
# A command that dies without a word (128 + 13 is a write to a display that went away) says
# why here, with what the server said, so that a failed run can be told from a lost display.
if ((status != 0)); then
  if ((status > 128)); then
    echo "under-xvfb: the command ended on signal $((status - 128)) ($(kill -l $((status - 128)) 2>/dev/null))" >&2
  fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "under-xvfb: the virtual display had gone before the command ended; it said:" >&2
  else
    echo "under-xvfb: the command failed with status $status; the virtual display said:" >&2
  fi
  cat "$dir/log" >&2
fi
stop
exit "$status"
