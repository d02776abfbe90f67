#ifdef VERTEX_LIGHTING
in vec3 vSky;  // display colour of the sky at the corners
#endif
in vec3 vDir;

uniform vec3 uSunDiscColor;  // linear
uniform vec3 uSunDiscDisplay;  // the same, as display colour
uniform float uSunCosInner;  // cosine of the angle where the disc is solid
uniform float uSunCosOuter;  // cosine of the angle where it has faded out
uniform float uSunOn;        // 0 when the sky has no disc, or it is out of view

out vec4 fragColor;

void main() {
#ifdef VERTEX_LIGHTING
  // Flat colour from the corners; the disc is a second pass of its own over the sun's
  // few pixels, so the rest of the sky costs a software GL next to nothing.
#ifdef SUN_DISC
  vec3 dir = normalize(vDir);
  float disc = smoothstep(uSunCosOuter, uSunCosInner, dot(dir, uSunDir)) * step(-0.02, dir.y);
  fragColor = vec4(mix(vSky, uSunDiscDisplay, disc), 1.0);
#else
  fragColor = vec4(vSky, 1.0);
#endif
#else
  vec3 dir = normalize(vDir);
  float disc = 0.0;
  if (uSunOn > 0.0) disc = smoothstep(uSunCosOuter, uSunCosInner, dot(dir, uSunDir)) * step(-0.02, dir.y);
  fragColor = vec4(ToDisplay(mix(SkyColor(dir), uSunDiscColor, disc)), 1.0);
#endif
}
