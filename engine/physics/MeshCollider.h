#pragma once
// A triangle mesh for static scenery (a mesh collider under a moving body does not
// collide with other meshes or the terrain).
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Collider {
  VORNAL_COMPONENT(MeshCollider)
 public:
  std::vector<Vector3> vertices;  // local space
  std::vector<int> triangles;     // three vertex indices per triangle

  // Out of line, so code that adds one needs no physics library headers.
  MeshCollider();
  ~MeshCollider() override;
  void Describe(Describer& d) override;
  // For code that builds or loads the mesh (the same arrays the renderer draws).
  void SetMesh(std::vector<Vector3> v, std::vector<int> tris);

 private:
  btCollisionShape* MakeShape(const Vector3& scale, Vector3& offset) const override;
  // Copies the shape reads in place, so the authored arrays can change freely.
  mutable std::vector<float> scaled_;
  mutable std::vector<int> indices_;
  mutable std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace engine
