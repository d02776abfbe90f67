/*
 * Describes a capsule collider's fields and builds a Bullet capsule along the chosen axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CapsuleCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("center", center);
  d.Field("radius", radius);
  d.Field("height", height);
  d.Field("direction", direction);
}

btCollisionShape* CapsuleCollider::MakeShape(const Vector3& scale, Vector3& offset) const {
  offset = Vector3::Scale(center, scale);
  int axis = std::clamp(direction, 0, 2);
  float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // The larger cross-axis scale sets the radius: direction 1, scale (2, 3, 1) and radius 0.5 give
  // 0.5 * 2 = 1.
  float r = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  if (r <= 0.0f) return nullptr;
  // A capsule shorter than its two caps is a sphere.
  float straight = std::max(height * s[axis] - 2.0f * r, 0.0f);
  // Bullet takes the length between cap centres: height 2 in that example leaves 6 - 2 = 4.
  switch (axis) {
    case 0: return new btCapsuleShapeX(r, straight);
    case 2: return new btCapsuleShapeZ(r, straight);
    default: return new btCapsuleShape(r, straight);
  }
}

}  // namespace engine
