#!/usr/bin/env bash
# Runs every fuzz target for SECONDS seconds each, starting from seeds taken from data/ (and the
# few hand-written ones in tests/fuzz/seeds). Fails on the first crash, hang or sanitizer report
# of any target and keeps the input that caused it in BUILD/fuzz/crashes.
#   scripts/fuzz.sh BUILD [SECONDS]
set -uo pipefail
build=$(cd "${1:?usage: fuzz.sh BUILD [SECONDS]}" && pwd)
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$build/fuzz
mkdir -p "$work/crashes"
# The record and profile targets write a small database per input: memory-backed files keep
# them from waiting on the disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0}

# Each target, in the order they run, with its seeds (paths under the repository root; the
# animations are the two small ones; the profile target's seed is made below).
targets=(
  "script tests/fuzz/seeds/script/*"
  "levels data/levels/*.json data/backgrounds/*.json"
  "catalog data/catalog/*.json"
  "art data/art/*.json"
  "skeleton data/anim/boss_aura.json data/anim/ice_fx.json"
  "tree data/bt/*.json"
  "sounds data/audio/*.json"
  "touch data/controls/*.json"
  "tunings data/enemies/*.json"
  "bosses data/bosses/*.json"
  "records tests/fuzz/seeds/records/*"
  "replay tests/fuzz/seeds/replay/*"
  "profile"
)

# A profile as the game writes it, the seed of the profile target.
profileSeed() {
  local dir=$1
  rm -f "$work/seed-profile.db"*
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$build/torvik" --headless --level 1 --autoplay \
    --seconds 30 --profile "$work/seed-profile.db" >/dev/null 2>&1
  cp "$work/seed-profile.db" "$dir/"
}

status=0
for entry in "${targets[@]}"; do
  read -r target seeds <<<"$entry"
  program=$build/tests/fuzz/fuzz_$target
  corpus=$work/corpus/$target
  mkdir -p "$corpus"
  (cd "$root" && for f in $seeds; do cp "$f" "$corpus/"; done)
  [ "$target" = profile ] && profileSeed "$corpus"
  log=$work/$target.log
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/$target-" "$corpus" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $rc -ne 0 ]; then
    echo "fuzz_$target: FAILED after ${runs:-?} runs (log $log, input kept in $work/crashes)"
    grep -E 'ERROR|runtime error|refused without|Test unit written|SUMMARY' "$log" | head -8
    status=1
  else
    echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, no crash"
  fi
done
exit $status
