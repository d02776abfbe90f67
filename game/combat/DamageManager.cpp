/*
 * Takes hit points off as "ApplyDamage" messages arrive and runs the death sequence when they
 * reach zero. Start records the full health that the percentage and the fire threshold are
 * measured against, so HP must hold its authored value by then. Update does work only for the
 * player, passing the percentage to the bar and the statistics.
 */
#include "game/combat/DamageManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/combat/OneShot.h"
#include "game/combat/KillBookkeeping.h"
#include "game/level/Statistics.h"

namespace game {

void DamageManager::Describe(engine::Describer& d) {
  d.Field("HitSound", HitSound, "sound");
  d.Field("Effect", Effect);
  d.Field("HP", HP);
  d.Field("HPmax", HPmax);
  d.Field("OnFireParticle", OnFireParticle);
  d.Field("healthbar", healthbar);
  d.Field("totalhealth", totalhealth);
  d.Field("isPlayer", isPlayer);
  d.Message("ApplyDamage", this, &DamageManager::ApplyDamage);
  d.Op("Dead", this, &DamageManager::Dead);
}

void DamageManager::Start() {
  HPmax = HP;
  totalhealth = static_cast<float>(HP);
  if (OnFireParticle) OnFireParticle->Stop();
}

float DamageManager::HealthPercent() const {
  if (!hasFullHealth()) return 0.0f;
  // 30 of 120 gives 25; an overkill that leaves HP at -10 gives 0.
  return std::max(static_cast<float>(HP), 0.0f) / totalhealth * 100.0f;
}

void DamageManager::Update() {
  // Without an authored full health there is nothing to show a share of.
  if (!isPlayer || !hasFullHealth()) return;
  if (healthbar) healthbar->SetFillAmount(HealthPercent() / 100.0f);
  if (Statistics* stats = Statistics::instance.get()) stats->Healthh(HealthPercent());
}

// The early return also keeps several hits in one frame from paying and counting the same kill
// repeatedly.
void DamageManager::ApplyDamage(DamagePackage dm) {
  if (HP <= 0) return;  // already dead, waiting to be removed
  PlayOneOf(HitSound, transform().position());
  HP -= dm.Damage;
  // The half is truncated: with HPmax 75 the threshold is 37, so fire starts at 36 or below. A
  // fire already emitting is not restarted.
  if (OnFireParticle && HP < static_cast<int>(static_cast<float>(HPmax) * 0.5f) && !OnFireParticle->isEmitting())
    OnFireParticle->Play();
  if (HP <= 0) {
    gameObject().SendMessage("OnDead", dm.Owner);
    Dead();
  }
}

// Called directly, this skips the "OnDead" message, which only ApplyDamage sends.
void DamageManager::Dead() {
  if (Effect) {
    engine::GameObject* wreck = engine::Instantiate(Effect, transform().position(), transform().rotation());
    auto* body = GetComponent<engine::Rigidbody>();
    auto* wreckBody = wreck ? wreck->GetComponent<engine::Rigidbody>() : nullptr;
    if (body && wreckBody) {
      // The wreck carries on at the speed of the body it replaces, with a random tumble added.
      wreckBody->SetVelocity(body->velocity());
      float spin = static_cast<float>(engine::Random::Range(100, 2000));
      wreckBody->AddTorque(engine::Random::rotation().eulerAngles() * spin);
    }
  }
  if (!isPlayer) {
    PayForKill();
    CountKill(gameObject());
  }
  engine::Destroy(&gameObject());
}

}  // namespace game
