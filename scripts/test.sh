#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"

# The engine's threaded pieces again under ThreadSanitizer: a separate build of just their
# tests (seconds, even on two cores). Address-space randomisation is switched off for the run:
# on newer kernels it leaves ThreadSanitizer no room for its shadow memory.
tsan="$root/build-tsan"
if [ ! -f "$tsan/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_TSAN=ON -DZORVIK_BENCH=OFF >/dev/null
fi
cmake --build "$tsan" -j "$(nproc)" --target test_engine_threads
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" "${norandom[@]}" "$tsan/tests/test_engine_threads" --gtest_brief=1

# A short fuzz pass over every loader with the address and undefined-behaviour sanitizers: its
# own build of the game's libraries and the fuzz programs (build-fuzz), four seconds a target
# from the shipped seeds. A crash fails the run and keeps its input (see scripts/fuzz.sh).
"$root/scripts/fuzz.sh" --fresh --seconds 4

# House style: every C++ file as .clang-format lays it out (clang-format is optional: without
# it the check is skipped with a note).
if command -v clang-format >/dev/null 2>&1 && [ -e "$root/.git" ]; then
  unformatted=$(cd "$root" && git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run 2>&1 |
    grep -o '^[^:]*\.\(h\|cpp\):[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u || true)
  if [ -n "$unformatted" ]; then
    echo "These files are not formatted (run clang-format -i on them):"
    echo "$unformatted"
    exit 1
  fi
else
  echo "clang-format (or git) not found: the formatting check is skipped"
fi
