// A camera-facing quad per particle, four vertices in a row, the corner told by the
// vertex's number. Its colour, light and haze are found here, once a corner: a particle
// is small enough that they hardly change across it.
layout(location = 1) in vec4 aCenterSize;  // world centre, size
layout(location = 2) in vec4 aColor;       // display colour with alpha
layout(location = 3) in float aSpin;       // radians

uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform int uAdditive;

out vec2 vCorner;
out vec4 vColor;  // additive: light to add, pre-multiplied by its opacity; else display colour and opacity

void main() {
  vec2 aCorner = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : -1.0);
  float c = cos(aSpin), s = sin(aSpin);
  vec2 q = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * (0.5 * aCenterSize.w);
  vec3 world = aCenterSize.xyz + uCamRight * q.x + uCamUp * q.y;
  vec3 toEye = uEye - world;
  float dist = length(toEye);
  float fog = FogAmount(dist);
  if (uAdditive != 0) {
    // Light adds up; fog only dims it.
    vColor = vec4(aColor.rgb * aColor.a * (1.0 - fog), 1.0);
  } else {
    vec3 lit = ToLinear(aColor.rgb) * (uAmbientSky + uSunColor * 0.6);
    vColor = vec4(ToDisplay(mix(lit, HazeColor(-toEye / max(dist, 1e-4)), fog)), aColor.a);
  }
  vCorner = aCorner;
  gl_Position = uViewProj * vec4(world, 1.0);
}
