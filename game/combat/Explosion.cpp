/*
 * Runs once, at Start: plays one random sound at its own position, then pushes the rigid bodies
 * whose colliders lie within Radius of it.
 */
#include "game/combat/Explosion.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Damage.h"
#include "game/combat/OneShot.h"

namespace game {

void Explosion::Describe(engine::Describer& d) {
  d.Field("Force", Force);
  d.Field("Radius", Radius);
  d.Field("Sounds", Sounds, "sound");
}

void Explosion::Start() {
  engine::Vector3 centre = transform().position();
  auto colliders = engine::Physics::OverlapSphere(centre, static_cast<float>(Radius));
  PlayOneOf(Sounds, centre);
  // A collider with no Rigidbody on its own object is passed over, so scenery and colliders on
  // child objects without a body stay put.
  for (engine::Collider* c : colliders)
    if (auto* body = c->gameObject().GetComponent<engine::Rigidbody>())
      body->AddExplosionForce(static_cast<float>(Force), centre, static_cast<float>(Radius), Damage::kUpwardsModifier);
}

}  // namespace game
