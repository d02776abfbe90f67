#pragma once
// Hit points of a jet or any destructible object. "ApplyDamage" takes them away; at
// zero the object announces its death ("OnDead"), leaves its wreck effect, pays and
// counts the kill when it is not the player's, and is destroyed.
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/DamagePackage.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

class DamageManager : public engine::Component {
  VORNAL_COMPONENT(DamageManager)
 public:
  std::vector<engine::AssetRef> HitSound;  // one is played at each hit
  engine::TemplateRef Effect;              // spawned at death: burning wreck, explosion
  int HP = 100;
  int HPmax = 0;  // HP before the first frame
  engine::Ref<engine::ParticleSystem> OnFireParticle;
  engine::Ref<engine::Image> healthbar;  // the player's bar
  float totalhealth = 0.0f;              // HP before the first frame, as a float
  bool isPlayer = false;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  void ApplyDamage(DamagePackage dm);
  void Dead();

  // The health in percent for bars and read-outs: never below 0, and 0 when no full
  // health was authored.
  float HealthPercent() const;
  bool hasFullHealth() const { return totalhealth > 0.0f; }
};

}  // namespace game
