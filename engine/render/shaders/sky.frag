in vec3 vDir;

uniform vec3 uTopColor;      // linear
uniform vec3 uHorizonColor;  // linear
uniform vec3 uBottomColor;   // linear
uniform vec3 uSunDiscColor;  // linear
uniform float uSunCosInner;  // cosine of the angle where the disc is solid
uniform float uSunCosOuter;  // cosine of the angle where it has faded out
uniform float uSunOn;        // 0 when the sky has no disc
uniform float uGradient;     // how fast the horizon gives way to the top colour

out vec4 fragColor;

void main() {
  vec3 dir = normalize(vDir);
  float h = dir.y;
  vec3 sky;
  if (h >= 0.0) {
    sky = mix(uHorizonColor, uTopColor, pow(h, uGradient));
  } else {
    sky = mix(uHorizonColor, uBottomColor, clamp(-h * 6.0, 0.0, 1.0));
  }
  // Close to the horizon the sky melts into the fog, so far terrain has no seam.
  float haze = 1.0 - smoothstep(0.0, 0.25, abs(h));
  sky = mix(sky, HazeColor(dir), haze * 0.85);
  float s = dot(dir, uSunDir);
  float disc = uSunOn * smoothstep(uSunCosOuter, uSunCosInner, s);
  sky += uSunGlowColor * pow(max(s, 0.0), 16.0) * 0.5;
  sky = mix(sky, uSunDiscColor, disc * step(-0.02, h));
  fragColor = vec4(ToDisplay(sky), 1.0);
}
