#pragma once
// The damage dealer on a projectile. It goes off on touching something, when its timer
// runs out or when its missile's life ends: it leaves its effect, hurts the object it
// touched (or, explosive, every collider within its radius) and removes its projectile.
#include "engine/core/Object.h"
#include "game/combat/DamageBase.h"

namespace game {

class Damage : public DamageBase {
  VORNAL_COMPONENT(Damage)
 public:
  bool Explosive = false;
  float ExplosionRadius = 20.0f;
  float ExplosionForce = 1000.0f;
  bool HitedActive = true;  // goes off on touching something
  float TimeActive = 0.0f;  // > 0: goes off this long after its first frame
  bool RandomTimeActive = false;
  float timetemp = 0.0f;
  engine::Ref<engine::GameObject> DestroyAfterObject;  // a child left behind to fade (smoke trail)
  float DestryAfterDuration = 10.0f;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void Active();
  void ExplosionDamage();
  void NormalDamage(const engine::Collision& collision);

  static constexpr float kUpwardsModifier = 3.0f;

 private:
  bool wentOff() const;
};

}  // namespace game
