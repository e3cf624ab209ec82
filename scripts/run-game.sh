#!/usr/bin/env bash
# Starts the game: in a window when a display and the desktop front end are there, otherwise
# headless for ten in-game minutes.
set -euo pipefail
game="$1"
if [ -n "${DISPLAY:-}" ] && "$game" --has-window >/dev/null 2>&1; then
  exec "$game"
fi
exec "$game" --headless --seconds 600
