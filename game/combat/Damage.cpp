/*
 * Sets a projectile off and delivers its damage. The timer in Update, a collision and an outside
 * call to Active all end in Active, which spawns the effect, applies any blast, frees the trail
 * and destroys the projectile. Contact damage is dealt in the collision handler before that, so a
 * non-explosive projectile that merely times out hurts nothing. Damage travels as an "ApplyDamage"
 * message that carries the Owner along.
 */
#include "game/combat/Damage.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/DamagePackage.h"
#include "game/core/Tags.h"
#include "game/level/LevelStars.h"

namespace game {

void Damage::Describe(engine::Describer& d) {
  DamageBase::Describe(d);
  d.Field("Explosive", Explosive);
  d.Field("ExplosionRadius", ExplosionRadius);
  d.Field("ExplosionForce", ExplosionForce);
  d.Field("HitedActive", HitedActive);
  d.Field("TimeActive", TimeActive);
  d.Field("RandomTimeActive", RandomTimeActive);
  d.Field("timetemp", timetemp);
  d.Field("DestroyAfterObject", DestroyAfterObject);
  d.Field("DestryAfterDuration", DestryAfterDuration);
  d.Op("Active", this, &Damage::Active);
}

// Owner must be set before this runs, or the shooter's collider is not exempted.
void Damage::Start() {
  timetemp = static_cast<float>(engine::Time::time());
  // A TimeActive of 4 ends up between 2 and 4 seconds; 0 stays 0, which keeps the timer off.
  if (RandomTimeActive) TimeActive = engine::Random::Range(TimeActive * 0.5f, TimeActive);
  // A projectile never touches its own shooter's body.
  auto* own = GetComponent<engine::Collider>();
  auto* shooter = Owner ? Owner->GetComponent<engine::Collider>() : nullptr;
  if (own && shooter) engine::Physics::IgnoreCollision(*own, *shooter);
}

void Damage::Update() {
  if (TimeActive > 0.0f && engine::Time::time() >= timetemp + TimeActive) Active();
}

void Damage::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject.get();
  // Objects with the projectile's own tag are passed over, so shots sharing a tag do not set each
  // other off.
  if (!HitedActive || !other || other->CompareTag(Tags::Particle) || other->tag() == gameObject().tag()) return;
  // An explosive one leaves the touched object to the blast in Active; doing both would hurt it
  // twice.
  if (!Explosive) NormalDamage(collision);
  Active();
}

void Damage::NormalDamage(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject.get();
  if (!other) return;
  if (other->CompareTag(Tags::Targets)) engine::Log::Info("Detected 1");
  if (other->CompareTag(Tags::Targets) || other->CompareTag(Tags::Enemy)) LevelStars::CountHit(Owner.get());
  // The qualifier is needed: inside this class the bare name Damage means the class itself, not
  // the inherited field.
  other->SendMessage("ApplyDamage", DamagePackage{DamageBase::Damage, Owner});
}

// Going off removes the projectile at the end of the frame; a touch and a timer in the
// same frame must not set it off twice.
bool Damage::wentOff() const { return gameObject().destroyPending(); }

void Damage::Active() {
  if (wentOff()) return;
  if (Effect) {
    engine::GameObject* fx = engine::Instantiate(Effect, transform().position(), transform().rotation());
    if (fx) engine::Destroy(fx, LifeTimeEffect);
  }
  if (Explosive) ExplosionDamage();
  if (engine::GameObject* trail = DestroyAfterObject.get()) {
    // Detached before the projectile is destroyed, so the trail can outlive it. With emission at
    // zero no new particles appear, and those already out get DestryAfterDuration seconds to fade.
    trail->transform().SetParent(nullptr, true);
    if (auto* particles = trail->GetComponent<engine::ParticleSystem>()) particles->SetEmissionRate(0.0f);
    engine::Destroy(trail, DestryAfterDuration);
  }
  // This pending destroy is also what wentOff tests, so it closes the door on a second call.
  engine::Destroy(&gameObject());
}

void Damage::ExplosionDamage() {
  engine::Vector3 centre = transform().position();
  // Once per collider, shooter included, full damage throughout the radius.
  bool struck = false;
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, ExplosionRadius)) {
    engine::GameObject& hit = c->gameObject();
    struck = struck || hit.CompareTag(Tags::Targets) || hit.CompareTag(Tags::Enemy);
    if (hit.CompareTag(Tags::Targets)) engine::Log::Info("Detected");
    hit.SendMessage("ApplyDamage", DamagePackage{DamageBase::Damage, Owner});
    if (auto* body = hit.GetComponent<engine::Rigidbody>())
      body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, kUpwardsModifier);
  }
  // One shot, one hit, however many it caught.
  if (struck) LevelStars::CountHit(Owner.get());
}

}  // namespace game
