layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;  // linear colour, alpha = opacity

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;     // linear colour, alpha = opacity
uniform vec3 uEmission;  // linear, added unlit

// From the eye, not the world origin: near the camera these stay small, so the
// fragment stage's derivatives of them keep their precision far from the origin.
out vec3 vFromEye;
#ifdef VERTEX_LIGHTING
out vec4 vShade;         // the finished display colour, hazed, alpha = opacity
#else
out vec3 vNormal;
#endif
out vec4 vAlbedo;        // linear colour, alpha = opacity

void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vFromEye = world.xyz - uEye;
  vec3 albedo = aColor.rgb * uColor.rgb;
  vAlbedo = vec4(albedo, aColor.a * uColor.a);
#ifdef VERTEX_LIGHTING
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 toEye = -vFromEye / max(length(vFromEye), 1e-4);
  float sun = max(dot(n, uSunDir), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float edge2 = edge * edge;
  vec3 lit = albedo * (ambient + uSunColor * sun) + uAmbientSky * (edge2 * edge2 * 0.25) + uEmission;
  vShade = vec4(ToDisplay(mix(lit, HazeColor(-toEye), FogAmount(length(vFromEye)))), vAlbedo.a);
#else
  vNormal = uNormalMatrix * aNormal;
#endif
  gl_Position = uViewProj * world;
}
