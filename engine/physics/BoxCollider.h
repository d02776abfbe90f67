/*
 * A box given by a local centre and size, which MakeShape turns into a physics shape at the
 * object's scale.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  VORNAL_COMPONENT(BoxCollider)
 public:
  Vector3 center;
  Vector3 size = Vector3::one();  // full extents, local units

  void Describe(Describer& d) override;

 private:
  btCollisionShape* MakeShape(const Vector3& scale, Vector3& offset) const override;
};

}  // namespace engine
