#pragma once
// Triangle meshes on the CPU side, and builders for the low-poly shapes content is
// made of. Winding: a front face is clockwise seen from the front (left-handed world),
// which is what a usual right-handed OBJ file gives when read as it stands.
#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  std::uint32_t color;  // RGBA8, red in the lowest byte
};

std::uint32_t PackColor(const glm::vec4& c);
glm::vec4 UnpackColor(std::uint32_t c);

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  // A triangle with its own vertices and face normal (the flat, faceted look).
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
  void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& color);
  // A convex polygon, fanned from its first corner.
  void AddPolygon(std::span<const glm::vec3> corners, const glm::vec4& color);
  void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
  // Vertex normals averaged over faces that share a position (the smooth look).
  void SmoothNormals();
  void Recolor(const glm::vec4& color);
  // Centre and radius of a sphere holding every vertex.
  glm::vec3 BoundsCenter() const;
  float BoundsRadius() const;
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;
};

// A cross-section of a lofted body: a ring of `sides` corners around (x, y) at depth z,
// an ellipse of half-sizes (halfWidth, halfHeight).
struct LoftRing {
  float z;
  float halfWidth;
  float halfHeight;
  float y = 0.0f;
  float x = 0.0f;
};

namespace MeshBuilder {
MeshData Box(const glm::vec3& size, const glm::vec4& color);
// Axis along +y, base at y = 0.
MeshData Cylinder(float radius, float height, int sides, const glm::vec4& color);
MeshData Cone(float radius, float height, int sides, const glm::vec4& color);
MeshData Icosphere(float radius, int subdivisions, const glm::vec4& color);
// A flat square on y = 0 facing up, `cells` quads a side.
MeshData Plane(float size, int cells, const glm::vec4& color);
// Rings along z joined side to side; the first and last are capped (a ring of zero
// size makes a point). `sides` corners a ring, the first one at the top.
MeshData Loft(std::span<const LoftRing> rings, int sides, const glm::vec4& color);
// A convex polygon in the x-z plane (corners (x, z) in order around it) given
// thickness along y, centred on y = 0: wings, fins, slabs of rock.
MeshData Slab(std::span<const glm::vec2> outline, float thickness, const glm::vec4& color);
}  // namespace MeshBuilder

}  // namespace engine
