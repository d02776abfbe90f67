#!/usr/bin/env bash
# Compiles every shader of the renderer as desktop GLSL 3.30 and as GLSL ES 3.00,
# exactly as the engine assembles them: version line, common.glsl, the stage body.
set -euo pipefail
dir="$(cd "$(dirname "$0")/.." && pwd)/engine/render/shaders"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0
for src in "$dir"/*.vert "$dir"/*.frag; do
  name="$(basename "$src")"
  stage="${name##*.}"
  for version in "330 core" "300 es"; do
    out="$tmp/${version// /_}-$name"
    {
      echo "#version $version"
      if [ "$version" = "300 es" ]; then echo "precision highp float; precision highp int;"; fi
      cat "$dir/common.glsl" "$src"
    } >"$out"
    if ! glslangValidator -S "$stage" "$out" >"$tmp/log" 2>&1; then
      echo "check-shaders: $name fails as GLSL $version:"
      cat "$tmp/log"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "check-shaders: all shaders compile as GLSL 330 core and 300 es"
exit $status
