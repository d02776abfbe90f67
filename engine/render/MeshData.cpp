/*
 * Builds triangle lists on the CPU, along with ready-made solids put together from them. Triangles
 * from the builders end up in AddTriangle, which gives each one three vertices of its own, a flat
 * normal and a packed colour. The builders need not track winding: they pass a point on the inner
 * side, and AddOutward flips a triangle that faces it. Cylinder and Cone are made by Loft along z
 * and then turned upright through Append. SmoothNormals can replace the flat normals afterwards,
 * once the triangles are in place.
 */
#include "engine/render/MeshData.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

// Clamping comes first so that a value outside 0 to 1 can't wrap in the cast to a byte; 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Adds the triangle so that its front faces away from `inside`.
void AddOutward(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside, const glm::vec4& color) {
  glm::vec3 n = glm::cross(b - a, c - a);
  // A negative dot product means the normal points back towards `inside`; swapping two corners
  // reverses it.
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
  m.AddTriangle(a, b, c, color);
}

}  // namespace

std::uint32_t PackColor(const glm::vec4& c) {
  // Alpha is widened before its shift because 255 << 24 doesn't fit a signed int. Opaque red packs
  // to 0xff0000ff.
  return Channel(c.r) | (Channel(c.g) << 8) | (Channel(c.b) << 16) | (static_cast<std::uint32_t>(Channel(c.a)) << 24);
}

glm::vec4 UnpackColor(std::uint32_t c) {
  return glm::vec4(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, (c >> 24) & 0xff) / 255.0f;
}

void MeshData::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color) {
  glm::vec3 n = glm::cross(b - a, c - a);
  // The length is twice the triangle's area. Testing it also keeps the division below away from
  // zero, and Cone relies on it to drop the collapsed halves of its side quads.
  float len = glm::length(n);
  if (len < 1e-12f) return;  // degenerate: nothing to see
  n /= len;
  std::uint32_t packed = PackColor(color);
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({a, n, packed});
  vertices.push_back({b, n, packed});
  vertices.push_back({c, n, packed});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshData::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& color) {
  // Split along the a-c diagonal, so the corners must run in order around the quad.
  AddTriangle(a, b, c, color);
  AddTriangle(a, c, d, color);
}

void MeshData::AddPolygon(std::span<const glm::vec3> corners, const glm::vec4& color) {
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) AddTriangle(corners[0], corners[i], corners[i + 1], color);
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, which
  // the plain matrix would not. It needs a transform whose 3x3 part can be inverted.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform turns faces inside out; swap the winding back.
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  // The other mesh's indices count from its own first vertex, so they are shifted by the number of
  // vertices already here.
  auto base = static_cast<std::uint32_t>(vertices.size());
  for (const Vertex& v : other.vertices) {
    vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal), v.color});
  }
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    std::uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
}

void MeshData::SmoothNormals() {
  auto key = [](const glm::vec3& p) {
    // Rounds to a grid of 1/10000, so corners that differ only by float error share a key: 1.00004
    // and 1.0 both give 10000.
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<std::tuple<long, long, long>, glm::vec3> sums;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec3& a = vertices[indices[i]].position;
    const glm::vec3& b = vertices[indices[i + 1]].position;
    const glm::vec3& c = vertices[indices[i + 2]].position;
    glm::vec3 n = glm::cross(b - a, c - a);  // area-weighted
    for (int k = 0; k < 3; ++k) sums[key(vertices[indices[i + k]].position)] += n;
  }
  for (Vertex& v : vertices) {
    glm::vec3 n = sums[key(v.position)];
    // A vertex keeps its old normal when no triangle uses its position or when the faces around it
    // cancel out. Vertices are not merged; only their normals become equal.
    if (glm::length(n) > 1e-12f) v.normal = glm::normalize(n);
  }
}

void MeshData::Recolor(const glm::vec4& color) {
  std::uint32_t packed = PackColor(color);
  for (Vertex& v : vertices) v.color = packed;
}

glm::vec3 MeshData::BoundsMin() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  glm::vec3 m = vertices[0].position;
  for (const Vertex& v : vertices) m = glm::min(m, v.position);
  return m;
}

glm::vec3 MeshData::BoundsMax() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  glm::vec3 m = vertices[0].position;
  for (const Vertex& v : vertices) m = glm::max(m, v.position);
  return m;
}

glm::vec3 MeshData::BoundsCenter() const { return (BoundsMin() + BoundsMax()) * 0.5f; }

float MeshData::BoundsRadius() const {
  // Measured from the middle of the bounding box, so the sphere holds every vertex but need not be
  // the smallest one. An empty mesh gives 0.
  glm::vec3 c = BoundsCenter();
  float r = 0.0f;
  for (const Vertex& v : vertices) r = std::max(r, glm::length(v.position - c));
  return r;
}

namespace MeshBuilder {

MeshData Box(const glm::vec3& size, const glm::vec4& color) {
  glm::vec3 h = size * 0.5f;
  glm::vec3 p[8];
  // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
  // is (+x, -y, +z). Each row of `faces` goes around one side in order.
  for (int i = 0; i < 8; ++i) p[i] = glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  MeshData m;
  for (const auto& f : faces) {
    AddOutward(m, p[f[0]], p[f[1]], p[f[2]], glm::vec3(0.0f), color);
    AddOutward(m, p[f[0]], p[f[2]], p[f[3]], glm::vec3(0.0f), color);
  }
  return m;
}

MeshData Cylinder(float radius, float height, int sides, const glm::vec4& color) {
  LoftRing rings[] = {{0.0f, radius, radius}, {height, radius, radius}};
  MeshData m = Loft(rings, sides, color);
  // Loft runs along z; stand it up along y.
  MeshData up;
  // The columns send y to -z and z to +y, so the far ring at (0, 0, height) lands at (0, height,
  // 0). This is a rotation, not a mirroring, so Append keeps the winding.
  up.Append(m, glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 0, 1)));
  return up;
}

MeshData Cone(float radius, float height, int sides, const glm::vec4& color) {
  // The zero-size ring is the tip. With 6 sides this leaves 6 side triangles and 4 for the base.
  LoftRing rings[] = {{0.0f, radius, radius}, {height, 0.0f, 0.0f}};
  MeshData m = Loft(rings, sides, color);
  MeshData up;
  up.Append(m, glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 0, 1)));
  return up;
}

MeshData Icosphere(float radius, int subdivisions, const glm::vec4& color) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<glm::ivec3> f = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                               {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
                               {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
  for (glm::vec3& p : v) p = glm::normalize(p);
  for (int s = 0; s < subdivisions; ++s) {
    // Midpoints are remembered by their edge, smaller index first, so two triangles sharing an
    // edge get the same new vertex.
    std::map<std::pair<int, int>, int> mids;
    auto mid = [&](int a, int b) {
      auto k = std::minmax(a, b);
      auto it = mids.find(k);
      if (it != mids.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      return mids[k] = static_cast<int>(v.size()) - 1;
    };
    std::vector<glm::ivec3> next;
    for (const glm::ivec3& tri : f) {
      int a = mid(tri.x, tri.y), b = mid(tri.y, tri.z), c = mid(tri.z, tri.x);
      // Three corner triangles and the middle one replace each triangle, so 2 subdivisions turn
      // the 20 faces into 20 * 4 * 4 = 320.
      next.insert(next.end(), {{tri.x, a, c}, {tri.y, b, a}, {tri.z, c, b}, {a, b, c}});
    }
    f = std::move(next);
  }
  MeshData m;
  for (const glm::ivec3& tri : f) AddOutward(m, v[tri.x] * radius, v[tri.y] * radius, v[tri.z] * radius, glm::vec3(0.0f), color);
  return m;
}

MeshData Plane(float size, int cells, const glm::vec4& color) {
  MeshData m;
  cells = std::max(cells, 1);
  float step = size / static_cast<float>(cells), h = size * 0.5f;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      glm::vec3 a(-h + i * step, 0, -h + j * step), b = a + glm::vec3(0, 0, step), c = a + glm::vec3(step, 0, step),
                                                  d = a + glm::vec3(step, 0, 0);
      // The reference point lies one unit below the cell, which makes the front face up.
      AddOutward(m, a, b, c, a - glm::vec3(0, 1, 0), color);
      AddOutward(m, a, c, d, a - glm::vec3(0, 1, 0), color);
    }
  return m;
}

MeshData Loft(std::span<const LoftRing> rings, int sides, const glm::vec4& color) {
  MeshData m;
  sides = std::max(sides, 3);
  auto corner = [&](const LoftRing& r, int k) {
    float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
    // Sine goes with x and cosine with y, so corner 0 sits at the top (+y). Corner `sides` comes
    // back round to corner 0.
    return glm::vec3(r.x + std::sin(a) * r.halfWidth, r.y + std::cos(a) * r.halfHeight, r.z);
  };
  auto centre = [](const LoftRing& r) { return glm::vec3(r.x, r.y, r.z); };
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const LoftRing &r0 = rings[i], &r1 = rings[i + 1];
    // Each band is judged from the midpoint between its own two ring centres, so a body whose
    // rings shift sideways still gets outward faces.
    glm::vec3 inside = (centre(r0) + centre(r1)) * 0.5f;
    for (int k = 0; k < sides; ++k) {
      glm::vec3 a = corner(r0, k), b = corner(r0, k + 1), c = corner(r1, k + 1), d = corner(r1, k);
      AddOutward(m, a, b, c, inside, color);
      AddOutward(m, a, c, d, inside, color);
    }
  }
  // Caps: a fan over each end ring, facing out along the axis.
  for (std::size_t end : {std::size_t{0}, rings.size() - 1}) {
    // With no rings, size() - 1 wraps to a huge index, so this check has to come before rings[end]
    // is read.
    if (rings.size() < 2) break;
    const LoftRing& r = rings[end];
    if (r.halfWidth <= 0.0f && r.halfHeight <= 0.0f) continue;
    // Only the neighbouring ring's depth matters here: it tells which way along z leads out of the
    // body.
    glm::vec3 inside = centre(rings[end == 0 ? 1 : end - 1]);
    inside.x = r.x;
    inside.y = r.y;
    for (int k = 1; k + 1 < sides; ++k) AddOutward(m, corner(r, 0), corner(r, k), corner(r, k + 1), inside, color);
  }
  return m;
}

MeshData Slab(std::span<const glm::vec2> outline, float thickness, const glm::vec4& color) {
  MeshData m;
  std::size_t n = outline.size();
  if (n < 3) return m;
  glm::vec2 mid(0.0f);
  for (const glm::vec2& p : outline) mid += p;
  mid /= static_cast<float>(n);
  // The average of the corners lies within a convex outline, so the outline may run either way
  // round.
  glm::vec3 inside(mid.x, 0.0f, mid.y);
  float h = thickness * 0.5f;
  // The modulo lets i + 1 wrap to corner 0 for the last edge. A square outline gives 4 triangles
  // for top and bottom and 8 for the sides.
  auto top = [&](std::size_t i) { return glm::vec3(outline[i % n].x, h, outline[i % n].y); };
  auto bottom = [&](std::size_t i) { return glm::vec3(outline[i % n].x, -h, outline[i % n].y); };
  for (std::size_t i = 1; i + 1 < n; ++i) {
    AddOutward(m, top(0), top(i), top(i + 1), inside, color);
    AddOutward(m, bottom(0), bottom(i), bottom(i + 1), inside, color);
  }
  for (std::size_t i = 0; i < n; ++i) {
    AddOutward(m, top(i), top(i + 1), bottom(i + 1), inside, color);
    AddOutward(m, top(i), bottom(i + 1), bottom(i), inside, color);
  }
  return m;
}

}  // namespace MeshBuilder
}  // namespace engine
