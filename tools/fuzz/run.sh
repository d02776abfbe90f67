#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60) and prints the executions per target.
# Builds them with clang, libFuzzer, AddressSanitizer and UBSan into build-fuzz/ first.
# Seeds come from content/ and tools/fuzz/seeds/; what the fuzzer learns stays in
# build-fuzz/corpus/, and a crashing input is saved in build-fuzz/crashes/TARGET/.
# FUZZ_JOBS targets run at once (default: half the cores, at least 1).
# Exit status 1 when any target found a crash.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
root=$PWD
dir=build-fuzz
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores / 2 > 0 ? cores / 2 : 1 ))}
targets=(scene input_script settings mesh picture font sound)

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DVORNAL_FUZZ=ON -DVORNAL_TESTS=OFF -DVORNAL_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --parallel "$cores" --target "${targets[@]/#/fuzz_}"

# Seeds: small files the game ships, copied fresh so an edit to content/ reaches the fuzzer.
seed() {
  local target=$1; shift
  mkdir -p "$dir/corpus/$target"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/corpus/$target/seed-$(basename "$f")"; done
  if [ -d "tools/fuzz/seeds/$target" ]; then cp tools/fuzz/seeds/"$target"/* "$dir/corpus/$target/"; fi
}
seed scene content/scenes/*.json content/scenes/gameplay/*.json content/templates/*.json
seed input_script tests/engine/ui/*.input.json tools/soak/*.input.json
seed settings
mkdir -p "$dir/corpus/mesh"
for obj in content/meshes/*.obj; do
  mtl=${obj%.obj}.mtl
  { cat "$obj"; if [ -f "$mtl" ]; then printf '\n--mtl--\n'; cat "$mtl"; fi; } >"$dir/corpus/mesh/seed-$(basename "$obj")"
done
seed mesh
seed picture $(find content/textures -name '*.png' | sort | head -n 40)
# The shipped fonts are too big to mutate quickly; a tiny one made for the purpose stands in.
seed font
seed sound content/sounds/*.wav content/sounds/*.ogg

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
# The targets write each input to a scratch file; memory-backed when the machine has it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

max_len() {
  case $1 in
    font | settings) echo 16384 ;;
    *) echo 131072 ;;
  esac
}

run() {
  local target=$1
  mkdir -p "$dir/crashes/$target"
  touch "$dir/crashes/$target/.started"
  "$dir/fuzz/fuzz_$target" "$dir/corpus/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$dir/crashes/$target/" \
    >"$dir/fuzz-$target.log" 2>&1
}

echo "fuzz: ${#targets[@]} targets, $seconds s each, $jobs at a time"
status=0
pids=()
names=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  names+=("$target")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || true
    pids=("${pids[@]:1}")
  fi
done
wait || true

total=0
printf '%-14s %14s %8s\n' target executions crashes
for target in "${targets[@]}"; do
  log=$dir/fuzz-$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  crashes=$(find "$dir/crashes/$target" -type f ! -name .started ! -name "slow-unit-*" -newer "$dir/crashes/$target/.started" | wc -l)
  if grep -q -E '^==[0-9]+==ERROR|^SUMMARY|deadly signal|out-of-memory|timeout after' "$log"; then
    status=1
    [ "$crashes" -gt 0 ] || crashes=1
    echo "fuzz: $target failed; see $log" >&2
  fi
  printf '%-14s %14s %8s\n' "$target" "${runs:-0}" "$crashes"
  total=$(( total + ${runs:-0} ))
done
printf '%-14s %14s\n' total "$total"
exit $status
