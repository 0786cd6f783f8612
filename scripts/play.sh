#!/usr/bin/env bash
# Sets up, builds and plays Zorvik in a window. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
# Straight into the first level until the level list is there to pick one.
if [ $# -eq 0 ]; then set -- --level Normal:1; fi
exec "$root/build/zorvik" --data-dir "${ZORVIK_DATA_DIR:-$HOME/.local/share/zorvik}" "$@"
