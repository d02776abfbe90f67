/*
 * Keeps a triangle mesh and builds a Bullet triangle shape from scaled copies of its arrays.
 * SetMesh swaps in new arrays and reports the change through ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Defined here because deleting what mesh_ holds needs the complete Bullet type.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("vertices", vertices);
  d.Field("triangles", triangles);
}

void MeshCollider::SetMesh(std::vector<Vector3> v, std::vector<int> tris) {
  vertices = std::move(v);
  triangles = std::move(tris);
  ShapeChanged();
}

btCollisionShape* MeshCollider::MakeShape(const Vector3& scale, Vector3& offset) const {
  offset = Vector3::zero();
  // Indices that do not fill a last triangle are dropped: 7 indices give n = 6, two triangles.
  std::size_t n = triangles.size() - triangles.size() % 3;
  if (n == 0) return nullptr;
  // Bullet looks vertices up by these indices without checking them, so one bad index rejects the
  // whole mesh.
  for (std::size_t i = 0; i < n; ++i)
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
      Log::WarnOnce("meshcollider:" + gameObject().Path(),
                    gameObject().Path() + ": MeshCollider: triangle index out of range; the mesh is left out");
      return nullptr;
    }
  // The shape reads these arrays in place, so they live as long as it does.
  scaled_.clear();
  for (const Vector3& v : vertices) {
    Vector3 s = Vector3::Scale(v, scale);
    scaled_.insert(scaled_.end(), {s.x, s.y, s.z});
  }
  indices_.assign(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(n));
  // Only pointers and strides are handed over here, three ints per triangle and three floats per
  // vertex.
  mesh_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(n / 3), indices_.data(), static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices.size()),
      scaled_.data(), static_cast<int>(3 * sizeof(float)));
  return new btBvhTriangleMeshShape(mesh_.get(), true);
}

}  // namespace engine
