/*
 * Enters a collider into the physics world while it is enabled, and finds its body and bounds.
 * Calls to the world are skipped when there is none.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
  if (auto* w = PhysicsWorld::Instance()) {
    if (record_) w->RemoveCollider(*this);
    w->Forget(*this);
  }
}

void Collider::Describe(Describer& d) { d.Field("isTrigger", isTrigger); }

void Collider::OnEnable() {
  if (auto* w = PhysicsWorld::Instance()) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (auto* w = PhysicsWorld::Instance()) w->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object and passes over disabled bodies, so an enabled one further
  // up can still carry it.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    for (Rigidbody* rb : g->GetComponents<Rigidbody>())
      if (rb->enabled()) return rb;
  return nullptr;
}

Vector3 Collider::boundsMin() const {
  // The object's position stands in for both corners when there is no world.
  Vector3 lo = transform().position(), hi = lo;
  if (auto* w = PhysicsWorld::Instance()) w->BoundsOf(*this, lo, hi);
  return lo;
}

Vector3 Collider::boundsMax() const {
  Vector3 lo = transform().position(), hi = lo;
  if (auto* w = PhysicsWorld::Instance()) w->BoundsOf(*this, lo, hi);
  return hi;
}

void Collider::ShapeChanged() {
  if (auto* w = PhysicsWorld::Instance()) w->ShapeChanged(*this);
}

}  // namespace engine
