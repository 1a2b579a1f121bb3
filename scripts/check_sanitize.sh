#!/usr/bin/env bash
# The sanitizer lane: the whole test suite, then every story level and a bout of every other mode
# soaked for 30 s of simulated time on two seeds, all built with AddressSanitizer and
# UndefinedBehaviorSanitizer. Any report fails the lane. Leaks of system libraries are suppressed in tests/sanitize/lsan.supp.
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

# A test that opens a real (offscreen) window, itself or through the game it starts, loads the GL
# stack, which SDL unloads again at exit: what the drivers still point to from their own globals
# then looks leaked, from a module that is gone. Loaded up front for the whole suite, the drivers
# stay until the leak check has run, and every test runs with every check, leaks included.
lib=/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
glStack=""
for so in libEGL.so.1 libEGL_mesa.so.0 libGL.so.1 dri/swrast_dri.so; do
  [ -e "$lib/$so" ] && glStack+="${glStack:+ }$lib/$so"
done
(cd "$build" && LD_PRELOAD="$glStack" ctest -j "$jobs" --output-on-failure) || status=1

soak=$build/soak
rm -rf "$soak"
mkdir -p "$soak"
# Every story level, then a bout of every other mode, each for 30 s on two seeds, JOBS at once.
# One run of each also draws its last frame: the renderer and the art under the sanitizers.
names=()
soakRun() {
  local name=$1
  shift
  "$build/torvik" --headless --autoplay --seconds 30 --profile "$soak/$name.db" "$@" \
    >"$soak/$name.out" 2>"$soak/$name.err"
  echo $? >"$soak/$name.rc"
}
soakStart() {
  local name=$1 seed=$2
  shift 2
  local args=(--seed "$seed" "$@")
  [ "$seed" = 1 ] && args+=(--screenshot "$soak/$name.png")
  names+=("$name")
  soakRun "$name" "${args[@]}" &
  # Past JOBS runs in flight, the next one waits for any to end.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
}
levels=$(ls "$root"/data/levels/level_*.json | wc -l)
for level in $(seq 1 "$levels"); do
  for seed in 1 2; do soakStart "level$level-seed$seed" "$seed" --level "$level"; done
done
for mode in tournament venus training; do
  for seed in 1 2; do soakStart "$mode-seed$seed" "$seed" --mode "$mode"; done
done
wait
reports=0
for name in "${names[@]}"; do
  rc=$(cat "$soak/$name.rc" 2>/dev/null || echo missing)
  if [ "$rc" != 0 ] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$soak/$name.err"; then
    reports=$((reports + 1))
    echo "soak $name: exit $rc"
    grep -E 'ERROR|runtime error|SUMMARY' "$soak/$name.err" | head -5
    status=1
  fi
done
echo "sanitizer soak: ${#names[@]} runs, $reports with a report"
exit $status
