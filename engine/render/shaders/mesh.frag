#ifdef VERTEX_LIGHTING
in vec4 vShade;
#else
in vec3 vFromEye;
in vec3 vNormal;
in vec4 vAlbedo;
#endif

uniform vec3 uEmission;  // linear, added unlit
uniform int uFlat;

out vec4 fragColor;

void main() {
#ifdef VERTEX_LIGHTING
  fragColor = vShade;
#else
  float dist = length(vFromEye);
  vec3 toEye = -vFromEye / max(dist, 1e-4);
  vec3 n;
  if (uFlat != 0) {
    n = normalize(cross(dFdx(vFromEye), dFdy(vFromEye)));
    if (dot(n, toEye) < 0.0) n = -n;
  } else {
    n = normalize(vNormal);
  }
  float sun = max(dot(n, uSunDir), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  // A faint rim of sky light keeps silhouettes readable against the haze.
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float edge2 = edge * edge;
  vec3 lit = vAlbedo.rgb * (ambient + uSunColor * sun) + uAmbientSky * (edge2 * edge2 * 0.25) + uEmission;
  vec3 color = mix(lit, HazeColor(-toEye), FogAmount(dist));
  fragColor = vec4(ToDisplay(color), vAlbedo.a);
#endif
}
