in vec3 vFromEye;
in vec3 vNormal;
in vec4 vColor;

uniform vec4 uColor;     // display colour, alpha = opacity
uniform vec3 uEmission;  // display colour added unlit
uniform int uFlat;

out vec4 fragColor;

void main() {
  vec3 toEye = -vFromEye;
  float dist = length(toEye);
  toEye /= max(dist, 1e-4);
  vec3 n;
  if (uFlat != 0) {
    n = normalize(cross(dFdx(vFromEye), dFdy(vFromEye)));
    if (dot(n, toEye) < 0.0) n = -n;
  } else {
    n = normalize(vNormal);
  }
  vec3 albedo = ToLinear(vColor.rgb * uColor.rgb);
  float sun = max(dot(n, uSunDir), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  // A faint rim of sky light keeps silhouettes readable against the haze.
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.25;
  vec3 lit = albedo * (ambient + uSunColor * sun) + uAmbientSky * rim + ToLinear(uEmission);
  vec3 color = mix(lit, HazeColor(-toEye), FogAmount(dist));
  fragColor = vec4(ToDisplay(color), vColor.a * uColor.a);
}
