#!/usr/bin/env bash
# kill -9 campaign: N runs (default 1000) of the game headless in the combat scene, flying
# and writing settings, each killed at a random moment once it has begun to write (within
# 0.4 s of its first commit). After every kill the settings file
# must pass SQLite's integrity check, open in the game without being moved aside, and hold
# what the run last committed: the game's --verbose log says "committing {...}" before each
# commit and "committed" after, so a kill between the two may leave either.
# One data directory serves every run, as a player's does. Needs python3 for the checks.
# BUILD_DIR picks the build (default build/). Exit status 1 when any file was damaged or lost a commit.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-1000}
game=${BUILD_DIR:-build}/vornal
work=$(mktemp -d "${TMPDIR:-/tmp}/vornal-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
tools/soak/make-input.sh 100000 >"$work/input.json"
# A copy of the content, so the tree may change during the campaign.
cp -r content "$work/content"

damaged=0 lost=0 before_first=0 exact=0 pending=0
for ((i = 1; i <= runs; i++)); do
  "$game" --print-prefs --data-dir "$data" >"$work/before.json" 2>/dev/null || echo '{}' >"$work/before.json"
  "$game" --headless --scene VornalGamePlay --input "$work/input.json" --frames 100000 --verbose \
    --content-dir "$work/content" --data-dir "$data" 2>"$work/run.log" >/dev/null &
  pid=$!
  for ((wait = 0; wait < 200; wait++)); do
    grep -q "settings: committ" "$work/run.log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  verdict=$(python3 - "$data" "$work/before.json" "$work/run.log" <<'PY'
import json, os, sqlite3, sys
data, before_file, log_file = sys.argv[1:4]
path = os.path.join(data, "settings.sqlite3")
if any(n.startswith("settings.sqlite3.corrupt-") for n in os.listdir(data)) if os.path.isdir(data) else False:
    print("damaged moved aside"); sys.exit()
if not os.path.exists(path):
    print("before-first"); sys.exit()
try:
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    check = db.execute("PRAGMA integrity_check").fetchone()[0]
    rows = {k: {"type": t, "value": v} for k, t, v in db.execute("SELECT key, type, value FROM settings")}
    db.close()
except sqlite3.Error as e:
    print("damaged", e); sys.exit()
if check != "ok":
    print("damaged", check); sys.exit()
state = json.load(open(before_file))
last, done = None, False
for line in open(log_file, errors="replace"):
    if "settings: committing " in line:
        if last is not None and done:
            state.update(last)
        last, done = json.loads(line.split("settings: committing ", 1)[1]), False
    elif line.rstrip().endswith("settings: committed"):
        done = True
if last is None:
    print("before-first"); sys.exit()
def same(a, b):
    if a is None or b is None: return a is b
    if a["type"] != b["type"]: return False
    return abs(a["value"] - b["value"]) < 1e-6 if a["type"] == "float" else a["value"] == b["value"]
new = all(same(rows.get(k), v) for k, v in last.items())
old = all(same(rows.get(k), state.get(k)) for k in last)
if done:
    print("exact" if new else "lost %s holds %s" % (json.dumps(last), json.dumps({k: rows.get(k) for k in last})))
else:
    print("exact" if new else "pending" if old else "lost %s or %s holds %s" % (json.dumps(last), json.dumps({k: state.get(k) for k in last}), json.dumps({k: rows.get(k) for k in last})))
PY
)
  case $verdict in
    exact) exact=$((exact + 1)) ;;
    pending) pending=$((pending + 1)) ;;
    before-first) before_first=$((before_first + 1)) ;;
    damaged*) damaged=$((damaged + 1)); echo "run $i: $verdict" >&2 ;;
    *) lost=$((lost + 1)); echo "run $i: $verdict" >&2 ;;
  esac
  # A damaged file was moved aside by the next open; start the count of runs on it afresh.
  rm -f "$data"/settings.sqlite3.corrupt-*
  if ((i % 100 == 0)); then echo "kill-test: $i runs"; fi
done
echo "kill-test: $runs runs killed with SIGKILL; $exact held the last commit, $pending the one before a commit in flight," \
  "$before_first were killed before their first commit; damaged files: $damaged, lost commits: $lost"
[ $damaged -eq 0 ] && [ $lost -eq 0 ]
