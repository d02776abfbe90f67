#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
  VORNAL_COMPONENT(SphereCollider)
 public:
  Vector3 center;
  float radius = 0.5f;

  void Describe(Describer& d) override;

 private:
  btCollisionShape* MakeShape(const Vector3& scale, Vector3& offset) const override;
};

}  // namespace engine
