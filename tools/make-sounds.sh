#!/usr/bin/env bash
# Makes every sound clip of the game into content/sounds from nothing but sox
# and espeak-ng. Content tool only: run it by hand after changing a sound, then
# commit the clips. Usage: tools/make-sounds.sh [output-dir]
set -euo pipefail

out=${1:-"$(cd "$(dirname "$0")/.." && pwd)/content/sounds"}
mkdir -p "$out"
out=$(cd "$out" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

rate=22050
# No dither and fixed random seeds: runs are repeatable.
export SOX_OPTS="-D -R"
# Mono 16-bit at the game's clip rate.
fmt=(-r $rate -c 1 -b 16)
gen() { sox -n "${fmt[@]}" "$@"; }
ogg() { sox "$1" -r $rate -c 1 -C 3 "$out/$2"; }
wav() { sox "$1" "${fmt[@]}" "$out/$2"; }

# Seamless loop of length $2 s from the longer take $1: its tail past $2 is
# cross-faded into its head, so the last sample runs on into the first.
loopify() {
  local src=$1 len=$2 xf=$3 dst=$4
  sox "$src" head.wav trim 0 "$xf" fade q "$xf" 0 0
  sox "$src" tail.wav trim "$len" "$xf" fade q 0 "$xf" "$xf"
  sox -m -v 1 head.wav -v 1 tail.wav joint.wav
  sox "$src" body.wav trim "$xf" "$(echo "$len - $xf" | bc -l)"
  sox joint.wav body.wav "$dst"
}

# --- Guns: a sharp crack over a short falling thump, two takes to vary shots.
gun() {
  local cut=$1 thump=$2 name=$3
  gen crack.wav synth 0.16 whitenoise lowpass "$cut" highpass 300 fade l 0.001 0.16 0.15
  gen body.wav synth 0.14 sine "$thump"-45 fade l 0.002 0.14 0.13
  sox -m -v 0.5 crack.wav -v 0.6 body.wav mix.wav overdrive 12 compand 0.001,0.08 -60,-60,-20,-8,0,-3 -3 norm -1
  ogg mix.wav "$name"
}
gun 4500 140 gun_1.ogg
gun 3600 115 gun_2.ogg

# --- Missile launch: ignition pop, then a band of noise sweeping upward over a
# motor roar that thins out as the missile leaves.
gen band.wav synth 1.8 whitenoise lowpass 500
gen sweep.wav synth 1.8 sine 250-2600
sox -T band.wav sweep.wav prod.wav
sox prod.wav whoosh.wav norm -3 fade q 0.05 1.8 0.9
gen roar.wav synth 1.8 brownnoise lowpass 900 fade t 0.02 1.8 1.4
gen pop.wav synth 0.12 whitenoise lowpass 2500 fade l 0.001 0.12 0.11
sox -m -v 0.5 whoosh.wav -v 0.4 roar.wav -v 0.35 pop.wav mix.wav compand 0.01,0.2 -60,-60,-25,-12,0,-4 -2 gain -3 reverb 30 50 60 norm -1
ogg mix.wav missile_launch.ogg

# --- Explosions: a crack, a deep falling boom and a long rumbling tail.
explosion() {
  local len=$1 cut=$2 boom=$3 rev=$4 name=$5
  gen crack.wav synth 0.08 whitenoise gain -4 highpass 1200 fade l 0.001 0.08 0.07
  gen boom.wav synth "$len" sine "$boom"-28 fade l 0.003 "$len" "$(echo "$len * 0.9" | bc -l)"
  gen rumble.wav synth "$len" brownnoise lowpass "$cut" fade l 0.005 "$len" "$(echo "$len - 0.01" | bc -l)"
  gen grit.wav synth "$len" whitenoise lowpass $((cut * 3)) fade l 0.002 "$len" "$(echo "$len * 0.6" | bc -l)"
  sox -m -v 0.3 crack.wav -v 0.5 boom.wav -v 0.6 rumble.wav -v 0.18 grit.wav mix.wav \
    overdrive 8 compand 0.002,0.3 -60,-60,-30,-10,0,-3 -2 gain -4 reverb "$rev" 40 80 norm -1 fade 0 "$len" 0.15
  ogg mix.wav "$name"
}
explosion 2.6 700 75 60 explosion_large.ogg
explosion 1.2 1300 120 35 explosion_small.ogg

# --- Hit: a metallic knock with a couple of inharmonic partials.
gen knock.wav synth 0.05 whitenoise bandpass 2200 800 fade l 0.001 0.05 0.045
gen ring1.wav synth 0.3 sine 870 fade l 0.001 0.3 0.29
gen ring2.wav synth 0.3 sine 1390 fade l 0.001 0.2 0.19 pad 0 0.1
gen ring3.wav synth 0.3 sine 2310 fade l 0.001 0.12 0.11 pad 0 0.18
sox -m -v 1.2 knock.wav -v 0.5 ring1.wav -v 0.35 ring2.wav -v 0.25 ring3.wav mix.wav overdrive 6 norm -1
ogg mix.wav hit.ogg

# --- Reload: a magazine slide and clack; the end is a heavy lock and a click.
click() { gen "$1" synth "$2" whitenoise gain -4 highpass "$3" fade l 0.0005 "$2" "$(echo "$2 - 0.001" | bc -l)"; }
click c1.wav 0.03 2500
gen slide.wav synth 0.18 whitenoise bandpass 1800 1200 fade t 0.03 0.18 0.05
click c2.wav 0.04 1500
gen thud.wav synth 0.06 sine 180-90 fade l 0.001 0.06 0.05
sox -m c2.wav thud.wav clack.wav
sox c1.wav slide.wav clack.wav mix.wav pad 0 0.08 reverb 15 50 30 norm -1
ogg mix.wav reload_start.ogg
gen thunk.wav synth 0.1 sine 140-60 fade l 0.001 0.1 0.09
click k1.wav 0.05 900
sox -m -v 1 thunk.wav -v 0.8 k1.wav lock.wav
click k2.wav 0.025 3500
sox lock.wav -p pad 0 0.07 | sox - k2.wav mix.wav pad 0 0.06 reverb 15 50 30 norm -1
ogg mix.wav reload_end.ogg

# --- Button click: a short soft blip with a tick on top.
gen blip.wav synth 0.06 sine 1750-1300 fade l 0.001 0.06 0.055
click tick.wav 0.008 4000
sox -m -v 1 blip.wav -v 0.5 tick.wav mix.wav norm -3
ogg mix.wav button_click.ogg

# --- Jet engine loop (2 s): roar, hiss and a steady turbine whine. Every
# periodic part repeats a whole number of times in 2 s so the seam is clean.
gen roar.wav synth 2.5 brownnoise lowpass 700 tremolo 4 12
gen hiss.wav synth 2.5 pinknoise highpass 2500 lowpass 7000
gen whine.wav synth 2.5 sine 1150 sine 1725
gen rumble.wav synth 2.5 sine 55 tremolo 1.5 40
sox -m -v 0.65 roar.wav -v 0.12 hiss.wav -v 0.03 whine.wav -v 0.18 rumble.wav take.wav norm -3
loopify take.wav 2 0.5 loop.wav
wav loop.wav jet_engine_loop.wav

# --- Lock tone: a two-tone beep with a rest; loops seamlessly on its rest.
gen b1.wav synth 0.09 square 1568 lowpass 4000 fade q 0.004 0.09 0.01
gen b2.wav synth 0.09 square 2093 lowpass 4000 fade q 0.004 0.09 0.01
sox b1.wav b2.wav tone.wav pad 0 0.12 vol 0.45
wav tone.wav lock_tone.wav

# --- Menu music loop: 16 s at 120 beats a minute, Am F C G, two bars each:
# a plucked arpeggio, a soft pad, a round bass and light drums.
chords=("-12 -9 -5 0" "-16 -12 -9 -4" "-9 -5 -2 3" "-14 -10 -7 -2")
roots=(-24 -28 -21 -26)
pattern=(0 1 2 3 2 1 2 3)
arp=() bass=() pad=() drums=()
n=0
for c in 0 1 2 3; do
  read -r -a tones <<<"${chords[$c]}"
  gen "pad$c.wav" synth 4 triangle "%${tones[0]}" triangle "%${tones[1]}" triangle "%${tones[2]}" \
    lowpass 1500 tremolo 0.5 20 fade q 0.6 4 0.8
  pad+=("pad$c.wav")
  for bar in 0 1; do
    for step in "${pattern[@]}"; do
      tone=$((tones[step] + (bar == 1 && step == 3 ? 12 : 0)))
      gen "a$n.wav" synth 0.25 pluck "%$tone" fade 0.002 0.25 0.03
      arp+=("a$n.wav"); n=$((n + 1))
    done
    for beat in 0 1 2 3; do
      r=${roots[$c]}; [ $beat -eq 2 ] && r=$((r + 7))
      gen "b$n-$beat.wav" synth 0.5 square "%$r" sine "%$r" lowpass 500 fade 0.01 0.5 0.06
      bass+=("b$n-$beat.wav")
    done
  done
done
gen kick.wav synth 0.5 sine 140-45 fade l 0.002 0.3 0.25 pad 0 0.2
gen hat.wav synth 0.25 whitenoise highpass 7000 fade l 0.001 0.04 0.035 pad 0 0.21
gen snare.wav synth 0.5 whitenoise bandpass 1800 1500 fade l 0.001 0.18 0.17 pad 0 0.32
sox -m -v 1 kick.wav -v 0.5 hat.wav -v 0.4 "|sox hat.wav -p pad 0.25 0 trim 0 0.5" beat1.wav
sox -m -v 0.6 snare.wav -v 0.5 hat.wav -v 0.4 "|sox hat.wav -p pad 0.25 0 trim 0 0.5" beat2.wav
for i in $(seq 16); do drums+=(beat1.wav beat2.wav); done
sox "${arp[@]}" -p | sox - arp.wav lowpass 2800
sox "${bass[@]}" bass.wav
sox "${pad[@]}" pad.wav
sox "${drums[@]}" drums.wav
sox -m -v 0.55 arp.wav -v 0.5 bass.wav -v 0.3 pad.wav -v 0.35 drums.wav dry.wav
# Reverb over two copies, keeping the second: its head carries the tail of the
# first, exactly what follows its own end when it loops.
sox dry.wav dry.wav wet.wav gain -3 reverb 40 50 70 trim 16 norm -1.5
ogg wet.wav menu_music_loop.ogg

# --- Voice lines: a calm announcer over a radio band, with a squelch at the end.
voice() {
  local name=$1 text=$2
  espeak-ng -v en-us+m3 -s 150 -p 38 -a 160 -w raw.wav "$text"
  gen sq.wav synth 0.06 whitenoise vol 0.15 highpass 1500 fade 0.003 0.06 0.02
  sox raw.wav -r $rate -c 1 -b 16 v.wav gain -6 highpass 320 lowpass 3300 overdrive 4 compand 0.01,0.2 -60,-60,-30,-12,0,-4 -6 silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pad 0.05 0.05 norm -1.5
  sox v.wav sq.wav mix.wav
  ogg mix.wav "voice_$name.ogg"
}
voice mission_start "Mission start. Good luck, pilot."
voice enemy_ahead "Enemy aircraft ahead."
voice weapons_free "Weapons free. Engage at will."
voice enemy_down "Enemy down."
voice target_destroyed "Target destroyed."
voice missile_locked "Missile locked."
voice reloading "Reloading."
voice mission_complete "Mission complete. Return to base."
voice mission_failed "Mission failed."

echo "sounds written to $out"
