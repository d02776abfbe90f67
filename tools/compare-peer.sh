#!/usr/bin/env bash
# Flies Vornal's combat scene and GL-117 (an arcade flight game Debian ships, used here
# only as a speed yardstick) one after the other in a virtual display each, on the same two
# cores of Mesa's software GL, and prints both frame rates and their ratio.
#   tools/compare-peer.sh [SECONDS]     (default 45 s each; BUILD_DIR, CORES, LEVEL override)
# Frame rates come from Mesa's own counter (the hidden Gallium HUD, dumped to a file),
# the same for both games: the median of its readings after the first third of the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-45}"
cores="${CORES:-0,1}"
level="${LEVEL:-24}"
vornal="$root/${BUILD_DIR:-build}/vornal"
[ -x "$vornal" ] || { echo "compare-peer: no $vornal; build first (tools/build.sh)"; exit 1; }

install() {  # package, command
  command -v "$2" >/dev/null 2>&1 && return
  echo "compare-peer: installing $1"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$1" >/dev/null
}
install xvfb xvfb-run
install gl-117 /usr/games/gl-117

tmp="$(mktemp -d)"
# A display number of its own for each run: others may be running virtual displays too.
display=$((300 + $$ % 600))
xvfb() {
  display=$((display + 1))
  xvfb-run -n "$display" -s "-screen 0 1280x720x24" "$@"
}
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/fire.json" <<'JSON'
{"events": [{"frame": 30, "button": "Fire1", "frames": 100000000}]}
JSON

# Runs a command for the given seconds under the virtual display, pinned to the cores,
# and prints the median of Mesa's per-second frame counts.
fps_of() {
  local name="$1"; shift
  mkdir -p "$tmp/$name"
  xvfb env GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_DUMP_DIR="$tmp/$name" LP_NUM_THREADS=2 vblank_mode=0 \
    SDL_AUDIODRIVER=dummy timeout -s INT -k 3 "$seconds" taskset -c "$cores" "$@" >"$tmp/$name.log" 2>&1 || true
  if [ ! -s "$tmp/$name/fps" ]; then
    echo "compare-peer: $name drew no frames; its output:" >&2
    tail -n 5 "$tmp/$name.log" >&2
    echo 0
    return
  fi
  # The first third of the readings is start-up (GL-117 opens on a slower title sequence).
  awk -v n="$(wc -l <"$tmp/$name/fps")" 'NR > n / 3' "$tmp/$name/fps" | sort -g |
    awk '{v[NR] = $1} END {if (NR == 0) print 0; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# GL-117 in a 1280x720 window at its default quality: its first run writes its settings
# (and, asking for fullscreen, fails on a virtual display), the window size is set in them.
peer_settings() {
  mkdir -p "$tmp/home"
  HOME="$tmp/home" xvfb env SDL_AUDIODRIVER=dummy timeout -s INT -k 3 20 /usr/games/gl-117 \
    >/dev/null 2>&1 || true
  local conf="$tmp/home/.gl-117/conf"
  [ -f "$conf" ] || { echo "compare-peer: gl-117 wrote no settings file" >&2; return; }
  sed -i 's/^ width = .*/ width = 1280/; s/^ height = .*/ height = 720/; s/^ fullscreen = .*/ fullscreen = 0/;
          s/^ quality = .*/ quality = 2/; s/^ bpp = .*/ bpp = 24/' "$conf"
}

ours=$(fps_of vornal "$vornal" --quiet --scene VornalGamePlay --level "$level" --data-dir "$tmp/data" \
  --input "$tmp/fire.json" --width 1280 --height 720 --fps 1000)
peer_settings
# GL-117 now and then fails at its start on a virtual display; it gets three tries.
for try in 1 2 3; do
  peer=$(HOME="$tmp/home" fps_of "gl-117-$try" /usr/games/gl-117)
  [ "$peer" != 0 ] && break
done
ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "n/a"}')
echo "vornal (level $level, 1280x720): $ours fps"
echo "gl-117 (its opening flight, 1280x720): $peer fps"
echo "ratio vornal/gl-117: $ratio"
[ "$ratio" != "n/a" ]
