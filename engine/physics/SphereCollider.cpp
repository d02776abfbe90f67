/*
 * Describes a sphere's fields and builds its Bullet shape, giving none when the scaled radius is
 * not positive.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void SphereCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("center", center);
  d.Field("radius", radius);
}

btCollisionShape* SphereCollider::MakeShape(const Vector3& scale, Vector3& offset) const {
  offset = Vector3::Scale(center, scale);
  // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
  float r = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return r > 0.0f ? new btSphereShape(r) : nullptr;
}

}  // namespace engine
