layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;

// From the eye, not the world origin: near the camera these stay small, so the
// fragment stage's derivatives of them keep their precision far from the origin.
out vec3 vFromEye;
out vec3 vNormal;
out vec4 vColor;

void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vFromEye = world.xyz - uEye;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
