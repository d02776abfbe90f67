#!/usr/bin/env bash
# Prints an input script that flies the combat scene for FRAMES frames (default one hour of
# game time): rolls and pulls both ways, fires in bursts, drags the sensitivity slider (each
# drag writes the setting every frame), switches views now and then, and presses Replay
# where the game-over panel shows it, so a lost round starts again.
set -euo pipefail
frames=${1:-216000}
cycle=600
echo '{"origin": "top-left", "events": ['
sep=""
for ((c = 0; c < frames; c += cycle)); do
  printf '%s{"frame": %d, "button": "Fire1", "frames": 200},\n' "$sep" $((c + 10))
  printf ' {"frame": %d, "key": "A", "frames": 120}, {"frame": %d, "key": "W", "frames": 60},\n' $((c + 10)) $((c + 150))
  printf ' {"frame": %d, "key": "D", "frames": 120}, {"frame": %d, "key": "S", "frames": 60},\n' $((c + 250)) $((c + 400))
  printf ' {"frame": %d, "drag": [[160, 58], [280, 58]], "frames": 60},\n' $((c + 300))
  printf ' {"frame": %d, "drag": [[280, 58], [180, 58]], "frames": 60},\n' $((c + 480))
  printf ' {"frame": %d, "click": [770, 558]}' $((c + 595))
  if (((c / cycle) % 2 == 1)); then printf ',\n {"frame": %d, "key": "C", "frames": 1}' $((c + 590)); fi
  sep=$',\n '
done
echo ']}'
