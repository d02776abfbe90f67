#ifdef VERTEX_LIGHTING
in vec3 vSky;  // display colour of the sky at the corners
#endif
in vec3 vDir;

uniform vec3 uSunDiscColor;  // linear
uniform float uSunCosInner;  // cosine of the angle where the disc is solid
uniform float uSunCosOuter;  // cosine of the angle where it has faded out
uniform float uSunOn;        // 0 when the sky has no disc, or it is out of view

out vec4 fragColor;

void main() {
  vec3 dir = normalize(vDir);
  float disc = 0.0;
  if (uSunOn > 0.0) disc = smoothstep(uSunCosOuter, uSunCosInner, dot(dir, uSunDir)) * step(-0.02, dir.y);
#ifdef VERTEX_LIGHTING
  fragColor = vec4(mix(vSky, ToDisplay(uSunDiscColor), disc), 1.0);
#else
  fragColor = vec4(ToDisplay(mix(SkyColor(dir), uSunDiscColor, disc)), 1.0);
#endif
}
