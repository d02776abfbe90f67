// One triangle over the whole view, the fragment shader finding the view ray; or, with
// VERTEX_LIGHTING, a grid of uSkyColumns x uSkyRows cells coloured at their corners.
uniform mat4 uInvViewProj;
out vec3 vDir;
#ifdef VERTEX_LIGHTING
uniform int uSkyColumns;
uniform int uSkyRows;
out vec3 vSky;
#endif

void main() {
#ifdef VERTEX_LIGHTING
  int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
  // Two triangles a cell, clockwise from the front.
  const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(0, 1), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(1, 0));
  ivec2 at = ivec2(cell - (cell / uSkyColumns) * uSkyColumns, cell / uSkyColumns) + corners[corner];
  vec2 p = vec2(at) / vec2(uSkyColumns, uSkyRows) * 2.0 - 1.0;
#else
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
#endif
  vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
  vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
  vDir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
#ifdef VERTEX_LIGHTING
  vSky = ToDisplay(SkyColor(normalize(vDir)));
#endif
  gl_Position = vec4(p, 1.0, 1.0);
}
