#!/usr/bin/env bash
# Runs a command on a private virtual X display drawn by Mesa's software renderer: CI has no
# screen, and a developer's own screen would make the pictures depend on their machine.
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24 -nolisten tcp" "$@"
