#!/usr/bin/env bash
# Sets up, builds and plays Zorvik in a window. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
# No arguments: what a plain start opens (the level list of the mode played last).
exec "$root/build/zorvik" --data-dir "${ZORVIK_DATA_DIR:-$HOME/.local/share/zorvik}" "$@"
