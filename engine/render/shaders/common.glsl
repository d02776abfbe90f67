// Shared by every program: the scene's light and atmosphere, in linear colour.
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
vec3 HazeColor(vec3 dir) {
  float s = max(dot(dir, uSunDir), 0.0);
  return uFogColor + uSunGlowColor * (pow(s, 8.0) * 0.6 + pow(s, 64.0) * 0.4);
}

float FogAmount(float dist) {
  float d = dist * uFogDensity;
  return 1.0 - exp(-d * d);
}
