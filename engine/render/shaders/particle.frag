in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;

uniform int uAdditive;

out vec4 fragColor;

void main() {
  float r = length(vCorner);
  float shape = 1.0 - smoothstep(0.55, 1.0, r);
  if (shape <= 0.0) discard;
  vec3 toEye = uEye - vWorld;
  float dist = length(toEye);
  float fog = FogAmount(dist);
  float alpha = vColor.a * shape;
  if (uAdditive != 0) {
    // Light adds up; fog only dims it.
    fragColor = vec4(vColor.rgb * alpha * (1.0 - fog), 1.0);
  } else {
    vec3 lit = ToLinear(vColor.rgb) * (uAmbientSky + uSunColor * 0.6);
    vec3 color = mix(lit, HazeColor(-toEye / max(dist, 1e-4)), fog);
    fragColor = vec4(ToDisplay(color), alpha);
  }
}
