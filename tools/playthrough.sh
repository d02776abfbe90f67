#!/usr/bin/env bash
# Flies the bot through every level headless with a fixed seed and prints a table:
#   tools/playthrough.sh [--seed N] [--build DIR] [LEVEL...]
# Each level starts from fresh settings, so one run never helps the next.
set -euo pipefail
cd "$(dirname "$0")/.."
seed=7
build=${BUILD_DIR:-build}
levels=()
while (($#)); do
  case "$1" in
    --seed) seed=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) levels+=("$1"); shift ;;
  esac
done
((${#levels[@]})) || levels=($(seq 1 24))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '| level | outcome | time to win (s) | health left | shots | hits | stars |\n'
printf '|---|---|---|---|---|---|---|\n'
lost=0
for level in "${levels[@]}"; do
  report="$work/$level.json"
  # A countdown is at most 300 s; 20000 frames of 1/60 s leave room for the last seconds.
  "$build/vornal" --headless --quiet --scene VornalGamePlay --level "$level" --seed "$seed" \
    --data-dir "$work/data$level" --bot --until-decided --frames 20000 --report "$report" >/dev/null
  python3 - "$report" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
won = r["outcome"] == "complete"
print("| %d | %s | %s | %s%% | %d | %d | %s |" % (r["level"], r["outcome"], ("%.1f" % r["time"]) if won else "-",
      ("%g" % r["health"]), r["shots"], r["hits"], r["stars"] if won else "-"))
PY
  grep -q '"outcome":"complete"' "$report" || lost=$((lost + 1))
done
((lost == 0)) || { echo "$lost level(s) not won" >&2; exit 1; }
