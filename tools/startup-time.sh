#!/bin/sh
# Start to the first frame shown, in milliseconds, from the moment the program is started
# (loading it included) to the first frame the game logs in a --verbose run: headless,
# offscreen and in a window (a display, or xvfb-run). Five runs each, sorted.
# Usage: tools/startup-time.sh [build dir]
build=$(cd "${1:-build}" && pwd)
data=$(mktemp -d)
runs="for i in 1 2 3 4 5; do start=\$(date +%s%3N); shown=\$(\"\$0\" \"\$@\" --verbose --frames 1 --data-dir '$data' 2>&1 |
  sed -n 's/.*first frame shown.*(at \\([0-9]*\\) ms).*/\\1/p'); echo \$((shown - start)); done | sort -n | tr '\\n' ' '"
echo "headless:  $(sh -c "$runs" "$build/vornal" --headless)ms"
echo "offscreen: $(sh -c "$runs" "$build/vornal" --offscreen)ms"
if [ -n "$DISPLAY" ]; then
  echo "window:    $(sh -c "$runs" "$build/vornal")ms"
elif command -v xvfb-run >/dev/null; then
  echo "window:    $(xvfb-run -a sh -c "$runs" "$build/vornal")ms (Xvfb)"
fi
rm -rf "$data"
