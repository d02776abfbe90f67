#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its
// object or above it; with none, it is static scenery. Shapes follow the object's
// scale. The shapes are BoxCollider, SphereCollider, CapsuleCollider, MeshCollider
// and TerrainCollider, each in its own header.
#include "engine/core/Object.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
 public:
  // A trigger reports OnTriggerEnter/Stay/Exit instead of contacts, and nothing bounces off it.
  bool isTrigger = false;

  ~Collider() override;
  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  // The body that carries this collider; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds of the shape, as the physics sees it now.
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
  // Call after changing the shape's fields (size, centre, radius...) at run time; the
  // physics takes the new shape in the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  // The shape in the object's own space with `scale` applied (the object's lossy scale),
  // centred on the object's origin; `offset` receives the shape's local centre.
  virtual btCollisionShape* MakeShape(const Vector3& scale, Vector3& offset) const = 0;
  ColliderRecord* record_ = nullptr;
};

}  // namespace engine
