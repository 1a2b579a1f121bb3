#!/usr/bin/env bash
# The sanitizer lane: the whole test suite, then every story level soaked for 30 s of simulated
# time on two seeds, all built with AddressSanitizer and UndefinedBehaviorSanitizer. Any report
# fails the lane. Leaks of system libraries are suppressed in tests/sanitize/lsan.supp.
#   scripts/check_sanitize.sh BUILD [JOBS]
set -uo pipefail
build=$(cd "${1:?usage: check_sanitize.sh BUILD [JOBS]}" && pwd)
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
status=0

# The tests that open a real (offscreen) window load the GL stack, which SDL unloads again at
# exit: its leaks then come from an unknown module that no suppression can name. Those tests run
# with leak detection off; every other check of the sanitizers still applies to them.
windowTests='^Window\.'
(cd "$build" && ctest -j "$jobs" --output-on-failure -E "$windowTests") || status=1
(cd "$build" && ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure \
  -R "$windowTests") || status=1

soak=$build/soak
rm -rf "$soak"
mkdir -p "$soak"
levels=$(ls "$root"/data/levels/level_*.json | wc -l)
runs=0
reports=0
for level in $(seq 1 "$levels"); do
  for seed in 1 2; do
    name=level$level-seed$seed
    args=(--headless --level "$level" --autoplay --seed "$seed" --seconds 30
      --profile "$soak/$name.db")
    # One run per level also draws its last frame: the renderer and the art under the sanitizers.
    [ "$seed" = 1 ] && args+=(--screenshot "$soak/$name.png")
    "$build/torvik" "${args[@]}" >"$soak/$name.out" 2>"$soak/$name.err"
    rc=$?
    runs=$((runs + 1))
    if [ $rc -ne 0 ] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$soak/$name.err"; then
      reports=$((reports + 1))
      echo "soak $name: exit $rc"
      grep -E 'ERROR|runtime error|SUMMARY' "$soak/$name.err" | head -5
      status=1
    fi
  done
done
echo "sanitizer soak: $runs runs, $reports with a report"
exit $status
