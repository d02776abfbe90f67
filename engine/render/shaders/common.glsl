// Shared by every program: the scene's light and atmosphere, in linear colour.
// VERTEX_LIGHTING (the low preset) lights and colours at the corners instead of per pixel.
uniform vec3 uEye;
uniform vec3 uSunDir;       // towards the sun
uniform vec3 uSunColor;     // sun light, linear
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;     // linear
uniform vec3 uSunGlowColor; // haze lit by the sun
uniform float uFogDensity;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }

// The colour of the haze looking along `dir`: brighter towards the sun.
// Whole powers by squaring: the same curve as pow() for a fraction of its cost.
vec3 HazeColor(vec3 dir) {
  float s = max(dot(dir, uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
  return uFogColor + uSunGlowColor * (s8 * 0.6 + s64 * 0.4);
}

float FogAmount(float dist) {
  float d = dist * uFogDensity;
  return 1.0 - exp(-d * d);
}

// The sky's colour along a view ray without the sun's disc, linear (the sky programs).
uniform vec3 uTopColor;      // linear
uniform vec3 uHorizonColor;  // linear
uniform vec3 uBottomColor;   // linear
uniform float uGradient;     // how fast the horizon gives way to the top colour

vec3 SkyColor(vec3 dir) {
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
  float s = max(dot(dir, uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
  return sky + uSunGlowColor * (s8 * s8) * 0.5;
}
