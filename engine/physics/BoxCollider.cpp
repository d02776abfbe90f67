/*
 * Describes a box collider's fields and builds its Bullet shape from scaled half extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BoxCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("center", center);
  d.Field("size", size);
}

btCollisionShape* BoxCollider::MakeShape(const Vector3& scale, Vector3& offset) const {
  offset = Vector3::Scale(center, scale);
  Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  // A mirrored scale gives negative extents, so signs are dropped; a zero extent makes no shape.
  half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) return nullptr;
  auto* box = new btBoxShape(ToBt(half));
  // Keep the margin inside thin boxes so a wall 0.1 thick stays 0.1 thick.
  float smallest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.05 caps the margin at 0.025.
  if (box->getMargin() > smallest * 0.5f) box->setMargin(smallest * 0.5f);
  return box;
}

}  // namespace engine
