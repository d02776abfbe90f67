#!/usr/bin/env bash
# Soak: the combat scene flown by scripted input (tools/soak/make-input.sh) for FRAMES frames
# of game time (default 216000, one hour at 60 a second), headless, in the sanitizer build.
# Prints the game's memory (resident set) after the first minute of game time and at the end,
# and the sanitizer reports; exit status 1 when the end is more than 10 % above the first
# minute or a sanitizer spoke. BUILD_DIR picks the build (default build-asan/, made when missing).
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

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
start=$(date +%s.%N)
"$dir/vornal" --headless --scene VornalGamePlay --input "$work/input.json" --frames "$frames" --seed 1 \
  --data-dir "$work/data" 2>"$work/game.log" >/dev/null &
pid=$!
# Resident memory twice a second, with the time it was read.
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(date +%s.%N) $rss" >>"$work/rss"
  sleep 0.5
done
status=0
wait "$pid" || status=$?
end=$(date +%s.%N)

# Headless frames take the same time from start to end, so game time follows real time.
read -r minute last < <(awk -v s="$start" -v e="$end" -v f="$frames" '
  { t = ($1 - s) / (e - s) * f; if (!m && t >= 3600) m = $2; l = $2 } END { print (m ? m : l), l }' "$work/rss")
reports=$(grep -c -E '^==[0-9]+==ERROR|runtime error:|^SUMMARY: (Address|Leak|Undefined)' "$work/game.log" || true)
seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", e - s }')
echo "soak: $frames frames in $seconds s (exit status $status); memory after the first minute ${minute} kB," \
  "at the end ${last} kB; sanitizer reports: $reports"
if [ "$reports" -gt 0 ]; then grep -E -A20 '^==[0-9]+==ERROR|runtime error:' "$work/game.log" | head -60 >&2; fi
awk -v m="$minute" -v l="$last" 'BEGIN { exit !(l <= m * 1.10) }' || { echo "soak: memory grew more than 10 %" >&2; exit 1; }
[ "$status" -eq 0 ] && [ "$reports" -eq 0 ]
