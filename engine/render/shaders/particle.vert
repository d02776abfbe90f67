// A camera-facing quad per particle, drawn instanced.
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;  // world centre, size
layout(location = 2) in vec4 aColor;       // display colour with alpha
layout(location = 3) in float aSpin;       // radians

uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;

out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;

void main() {
  float c = cos(aSpin), s = sin(aSpin);
  vec2 q = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * (0.5 * aCenterSize.w);
  vec3 world = aCenterSize.xyz + uCamRight * q.x + uCamUp * q.y;
  vCorner = aCorner;
  vColor = aColor;
  vWorld = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
