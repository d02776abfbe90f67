#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  VORNAL_COMPONENT(CapsuleCollider)
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z

  void Describe(Describer& d) override;

 private:
  btCollisionShape* MakeShape(const Vector3& scale, Vector3& offset) const override;
};

}  // namespace engine
