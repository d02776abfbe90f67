#!/usr/bin/env bash
# Compiles every shader of the engine (the renderer's and the widget layer's) as desktop
# GLSL 3.30 and as GLSL ES 3.00, exactly as the engine assembles them: version line,
# the folder's common.glsl where it has one, the stage body; the renderer's also with
# VERTEX_LIGHTING, as the low preset builds them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0
for dir in "$root"/engine/render/shaders "$root"/engine/ui/shaders; do
  common=()
  if [ -f "$dir/common.glsl" ]; then common=("$dir/common.glsl"); fi
  for src in "$dir"/*.vert "$dir"/*.frag; do
    name="${src#"$root"/}"
    stage="${src##*.}"
    defines=("")
    if [ "$dir" = "$root/engine/render/shaders" ]; then defines+=("VERTEX_LIGHTING"); fi
    for define in "${defines[@]}"; do
      for version in "330 core" "300 es"; do
        out="$tmp/${version// /_}-${define}-$(basename "$src")"
        {
          echo "#version $version"
          if [ "$version" = "300 es" ]; then echo "precision highp float; precision highp int;"; fi
          if [ -n "$define" ]; then echo "#define $define"; fi
          cat "${common[@]}" "$src"
        } >"$out"
        if ! glslangValidator -S "$stage" "$out" >"$tmp/log" 2>&1; then
          echo "check-shaders: $name ${define:+with $define }fails as GLSL $version:"
          cat "$tmp/log"
          status=1
        fi
      done
    done
  done
done
[ $status -eq 0 ] && echo "check-shaders: all shaders compile as GLSL 330 core and 300 es"
exit $status
