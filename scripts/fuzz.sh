#!/usr/bin/env bash
# Fuzzes the loaders: builds the fuzz programs with the sanitizers and edge coverage (once, in
# build-fuzz) and runs each target in turn from its seeds and the corpus kept from earlier runs.
# Usage: scripts/fuzz.sh [--seconds S | --runs N] [--fresh] [TARGET...]
#   (default: 60 seconds each, all targets; --fresh: from the seeds alone, keeping no corpus, so
#   the time a pass takes does not grow from run to run)
# A crash, sanitizer report, escaped exception or hang stops the target, keeps the input in
# build-fuzz/fuzz/crashes and makes the script fail; add such inputs to tests/fuzz/regressions/
# <target>/ once fixed, so the ordinary tests replay them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVIK_FUZZ_BUILD:-"$root/build-fuzz"}
budget=(--seconds 60)
fresh=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds|--runs) budget=("$1" "$2"); shift 2 ;;
    --fresh) fresh=1; shift ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(scene prefab level_file pointer_script level_list settings store_text)
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

"$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # -O1: most of the speed for a fraction of the compile time; asserts stay on.
  cmake -S "$root" -B "$build" -DZORVIK_FUZZ=ON -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="-O1 -g1" >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Leaks are not the question here (the game's singletons live to the end); memory is capped so
# an input that allocates without end is a crash rather than a stall. A small quarantine whose
# pages go back to the system keeps a long run's memory flat (the default one grows it past
# the cap over tens of thousands of levels).
export ASAN_OPTIONS="detect_leaks=0:hard_rss_limit_mb=3072:quarantine_size_mb=32:allocator_release_to_os_interval_ms=500:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
mkdir -p "$build/fuzz/crashes"
status=0
for t in "${targets[@]}"; do
  corpus=()
  if [ "$fresh" = 0 ]; then
    mkdir -p "$build/fuzz/corpus/$t"
    corpus=(--corpus-out "$build/fuzz/corpus/$t" "$build/fuzz/corpus/$t")
  fi
  if ! "$build/fuzz/fuzz_$t" "${budget[@]}" --seed "${ZORVIK_FUZZ_SEED:-$RANDOM}" \
      --crash-dir "$build/fuzz/crashes" "${corpus[@]}"; then
    echo "fuzz: $t failed; the input is in $build/fuzz/crashes" >&2
    status=1
  fi
done
exit $status
