#!/usr/bin/env bash
# kill -9 at random moments while headless runs win levels and save them: after every kill the
# store must pass SQLite's integrity check, open, and hold at least the progress it held before.
# The data folder is kept across kills (fresh every 4, so progress keeps room to grow). Prints
# one summary line: `alive` counts kills that found the run still going, `among_saves` those
# after which some levels of the run were saved and others not.
#   scripts/kill9.sh [kills] [build folder]
set -euo pipefail
kills=${1:-200}
root=$(cd "$(dirname "$0")/.." && pwd)
zorvik=${2:-$root/build}/zorvik
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

# A run's length (the median of five), to spread the kills over it and a little past it.
spans=()
for t in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$zorvik" --headless --data-dir "$work/timing" --autoplay Normal:1-5 >/dev/null 2>&1
  spans+=($((($(date +%s%N) - start) / 1000000)))
done
span_ms=$(printf '%s\n' "${spans[@]}" | sort -n | sed -n 3p)

damaged=0 backwards=0 unreadable=0 alive=0 among=0 prev=0
for ((i = 0; i < kills; i++)); do
  if ((i % 4 == 0)); then
    rm -rf "$data"
    prev=0
  fi
  "$zorvik" --headless --data-dir "$data" --autoplay Normal:1-5 >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v r="$RANDOM" -v s="$span_ms" 'BEGIN { printf "%.4f", 1.1 * r / 32767 * s / 1000 }')"
  if kill -9 "$pid" 2>/dev/null; then alive=$((alive + 1)); fi
  wait "$pid" 2>/dev/null || true
  # Killed before the store was made: nothing saved yet (progress held before is lost).
  if [ ! -f "$data/preferences.sqlite" ]; then
    ((prev == 0)) || backwards=$((backwards + 1))
    continue
  fi
  # The game's own read first (it changes nothing), then SQLite's check of the file. A kill
  # while the first run made the table leaves a store that holds nothing yet.
  if ! dump=$("$zorvik" --data-dir "$data" --prefs-dump 2>"$work/err"); then
    if grep -q "holds no entries" "$work/err"; then
      dump='{"entries": []}'
    else
      unreadable=$((unreadable + 1))
      continue
    fi
  fi
  progress=$(python3 -c '
import json, sys
entries = json.loads(sys.argv[1])["entries"]
print(next((int(e["value"]) for e in entries if e["key"] == "Level_Progress"), 0))' "$dump")
  check=$(python3 -c '
import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("pragma integrity_check").fetchone()[0])' \
    "$data/preferences.sqlite" 2>&1) || true
  [ "$check" = ok ] || damaged=$((damaged + 1))
  ((progress >= prev)) || backwards=$((backwards + 1))
  ((progress > 0 && progress < 5)) && among=$((among + 1))
  prev=$progress
done
echo "kills=$kills alive=$alive among_saves=$among damaged=$damaged unreadable=$unreadable progress_backwards=$backwards"
[ "$damaged" = 0 ] && [ "$unreadable" = 0 ] && [ "$backwards" = 0 ]
