#!/usr/bin/env bash
# Soak: the combat scene flown by scripted input (tools/soak/make-input.sh: it fights, loses,
# presses Replay and goes again) for FRAMES frames of game time (default 216000, one hour at
# 60 a second), headless, in the sanitizer build. Prints the game's memory (resident set)
# after the first minute of game time and at the end, and the sanitizer reports (leaks at
# exit included); exit status 1 when the end is more than 10 % above the first minute or a
# sanitizer spoke. BUILD_DIR picks the build (default build-asan/, made when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
frames=${1:-216000}
dir=${BUILD_DIR:-build-asan}
if [ ! -x "$dir/vornal" ]; then
  BUILD_DIR=$dir tools/build.sh -DVORNAL_SANITIZE=ON -DVORNAL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vornal-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
tools/soak/make-input.sh "$frames" >"$work/input.json"
# A copy of the content, so the tree may change during the hour.
cp -r content "$work/content"

# A small quarantine: freed memory the sanitizer holds back would otherwise read as growth.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=16
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Runs the game for N frames from a fresh data directory and prints its resident memory
# (kB) as last seen before it ended; the run's log goes to $work/game-N.log.
run() {
  local n=$1 pid rss last=0
  rm -rf "$work/data"
  "$dir/vornal" --headless --scene VornalGamePlay --input "$work/input.json" --frames "$n" --seed 1 \
    --content-dir "$work/content" --data-dir "$work/data" 2>"$work/game-$n.log" >/dev/null &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && last=$rss
    sleep 0.05
  done
  wait "$pid" || echo "soak: the $n-frame run ended with status $?" >&2
  echo "$last"
}

# A headless run repeats exactly, so the first minute of the long run is the short one.
minute=$(run 3600)
start=$SECONDS
last=$(run "$frames")
seconds=$((SECONDS - start))
reports=$(cat "$work"/game-*.log | grep -c -E '^==[0-9]+==ERROR|runtime error:|^SUMMARY: (Address|Leak|Undefined)' || true)

echo "soak: $frames frames in $seconds s; memory after the first minute $minute kB, at the end $last kB;" \
  "sanitizer reports: $reports"
if [ "$reports" -gt 0 ]; then grep -h -E -A20 '^==[0-9]+==ERROR|runtime error:' "$work"/game-*.log | head -60 >&2; fi
awk -v m="$minute" -v l="$last" 'BEGIN { exit !(l <= m * 1.10) }' || { echo "soak: memory grew more than 10 %" >&2; exit 1; }
[ "$reports" -eq 0 ]
