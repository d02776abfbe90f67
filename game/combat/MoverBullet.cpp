/*
 * Keeps a shot moving each physics step and removes it Lifetime seconds after Start.
 * RigidbodyProjectile chooses between setting the velocity here and only turning the body to
 * follow it.
 */
#include "game/combat/MoverBullet.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void MoverBullet::Describe(engine::Describer& d) {
  WeaponBase::Describe(d);
  d.Field("Lifetime", Lifetime);
  d.Field("Speed", Speed);
  d.Field("SpeedMax", SpeedMax);
  d.Field("SpeedMult", SpeedMult);
}

void MoverBullet::Start() { engine::Destroy(&gameObject(), static_cast<float>(Lifetime)); }

void MoverBullet::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  if (RigidbodyProjectile) {
    engine::Vector3 v = body->velocity();
    // A body at a near standstill has no usable direction, so below about 0.001 units per second
    // it keeps its rotation.
    if (v.sqrMagnitude() > 1e-6f) body->SetRotation(engine::Quaternion::LookRotation(v));
  } else {
    // Replaces the whole velocity each step, so outside pushes do not build up.
    body->SetVelocity(transform().forward() * Speed);
  }
  // The last step may pass SpeedMax.
  if (Speed < SpeedMax) Speed += SpeedMult * engine::Time::deltaTime();
}

}  // namespace game
