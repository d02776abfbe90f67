/*
 * Makes wings and lumps from a few numbers, and places, mirrors and paints mesh parts for the
 * model builders. A part is shaped and painted around its own origin, then Append carries it into
 * the model through a matrix from At. The paint functions recolour whole triangles by writing to
 * their vertices, so triangles must not share corners, or paint would spread to a neighbour.
 * Nothing is kept between calls but the caller's Dice, which Lump advances.
 */
#include "Shapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <map>
#include <tuple>

namespace meshgen {

vec4 Hex(std::uint32_t rgb) {
  return vec4(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f);
}

// A point is scaled first, then rolled about z, pitched about x, turned about y and moved last.
mat4 At(const vec3& position, const vec3& degrees, const vec3& scale) {
  mat4 m = glm::translate(mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(degrees.y), vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(degrees.x), vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(degrees.z), vec3(0, 0, 1));
  return glm::scale(m, scale);
}

// The mirror stands left of t, so it flips the part after placing: one at x = 1.2 gets a twin at
// -1.2, leaning the opposite way.
void AddMirrored(MeshData& target, const MeshData& part, const mat4& t) {
  target.Append(part, t);
  target.Append(part, glm::scale(mat4(1.0f), vec3(-1, 1, 1)) * t);
}

void Lift(MeshData& m, float y) {
  for (engine::Vertex& v : m.vertices) v.position.y += y;
}

void PaintBelly(MeshData& m, const vec4& belly, float below) {
  std::uint32_t packed = engine::PackColor(belly);
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    // The first corner's normal stands for the face, which holds for flat shading.
    if (m.vertices[m.indices[i]].normal.y >= below) continue;
    for (int k = 0; k < 3; ++k) m.vertices[m.indices[i + k]].color = packed;
  }
}

void PaintBox(MeshData& m, const vec3& lo, const vec3& hi, const vec4& color) {
  std::uint32_t packed = engine::PackColor(color);
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    vec3 c = (m.vertices[m.indices[i]].position + m.vertices[m.indices[i + 1]].position + m.vertices[m.indices[i + 2]].position) / 3.0f;
    if (glm::all(glm::greaterThanEqual(c, lo)) && glm::all(glm::lessThanEqual(c, hi)))
      for (int k = 0; k < 3; ++k) m.vertices[m.indices[i + k]].color = packed;
  }
}

MeshData Wing(const WingShape& w, const vec4& color) {
  // Section corners: leading edge, top ridge, trailing edge, bottom ridge.
  auto section = [](float x, float lead, float chord, float thick) {
    return std::array<vec3, 4>{vec3(x, 0, lead), vec3(x, thick * 0.5f, lead - chord * 0.4f), vec3(x, 0, lead - chord),
                               vec3(x, -thick * 0.5f, lead - chord * 0.4f)};
  };
  auto r = section(0.0f, w.rootLead, w.rootChord, w.rootThickness);
  auto t = section(w.span, w.rootLead - w.sweep, w.tipChord, w.tipThickness);
  // A point within the wing. Any face whose normal points towards it gets two corners swapped, so
  // the triangles need no careful winding below.
  vec3 inside = (r[0] + r[2] + t[0] + t[2]) * 0.25f;
  MeshData m;
  auto add = [&](vec3 a, vec3 b, vec3 c) {
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
    m.AddTriangle(a, b, c, color);
  };
  for (int k = 0; k < 4; ++k) {
    int n = (k + 1) % 4;
    add(r[k], r[n], t[n]);
    add(r[k], t[n], t[k]);
  }
  add(r[0], r[1], r[2]);
  add(r[0], r[2], r[3]);
  add(t[0], t[1], t[2]);
  add(t[0], t[2], t[3]);
  return m;
}

MeshData Lump(float radius, int subdivisions, float roughness, const vec3& stretch, const vec4& color, Dice& dice) {
  MeshData m = engine::MeshBuilder::Icosphere(1.0f, subdivisions, color);
  // Move each distinct corner once, so the surface stays closed.
  std::map<std::tuple<long, long, long>, float> push;
  // Corners are stored once per face, so the map gives equal positions the same push; separate
  // draws would tear the surface open. The key is taken before the vertex moves.
  for (engine::Vertex& v : m.vertices) {
    auto key = std::make_tuple(std::lround(v.position.x * 1e4f), std::lround(v.position.y * 1e4f), std::lround(v.position.z * 1e4f));
    auto it = push.find(key);
    if (it == push.end()) it = push.emplace(key, 1.0f + dice.Range(-roughness, roughness)).first;
    v.position = v.position * it->second * radius * stretch;
  }
  // Faces moved: their normals follow.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position, c = m.vertices[m.indices[i + 2]].position;
    vec3 n = glm::normalize(glm::cross(b - a, c - a));
    for (int k = 0; k < 3; ++k) m.vertices[m.indices[i + k]].normal = n;
  }
  return m;
}

}  // namespace meshgen
