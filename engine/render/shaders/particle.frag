in vec2 vCorner;
in vec4 vColor;

uniform int uAdditive;

out vec4 fragColor;

void main() {
  float r = length(vCorner);
  float shape = 1.0 - smoothstep(0.55, 1.0, r);
  if (shape <= 0.0) discard;
  if (uAdditive != 0)
    fragColor = vec4(vColor.rgb * shape, 1.0);
  else
    fragColor = vec4(vColor.rgb, vColor.a * shape);
}
