#!/usr/bin/env bash
# Two copies of the game on one fresh data folder, again and again: one wins Normal level 2
# while the other wins level 3, as separate processes started together. Afterwards the saved
# progress must be 3 and both runs must have ended well. Prints one summary line.
#   scripts/two_copies.sh [pairs] [build folder]
set -euo pipefail
pairs=${1:-200}
root=$(cd "$(dirname "$0")/.." && pwd)
zorvik=${2:-$root/build}/zorvik
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lost=0 failed=0
for ((i = 0; i < pairs; i++)); do
  data="$work/$i"
  "$zorvik" --headless --data-dir "$data" --autoplay Normal:2 >/dev/null 2>&1 & a=$!
  "$zorvik" --headless --data-dir "$data" --autoplay Normal:3 >/dev/null 2>&1 & b=$!
  wait "$a" || failed=$((failed + 1))
  wait "$b" || failed=$((failed + 1))
  progress=$("$zorvik" --data-dir "$data" --prefs-dump |
    python3 -c 'import json,sys; print(next((e["value"] for e in json.load(sys.stdin)["entries"] if e["key"] == "Level_Progress"), -1))')
  [ "$progress" = 3 ] || lost=$((lost + 1))
  rm -rf "$data"
done
echo "pairs=$pairs progress_lost=$lost runs_failed=$failed"
[ "$lost" = 0 ] && [ "$failed" = 0 ]
