#pragma once
// A ground target: the first projectile tagged "Bullet" that touches it destroys it
// outright. It pays and counts like an enemy jet (or loses the level when it stands
// for the player) and leaves an explosion.
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class Target : public engine::Component {
  VORNAL_COMPONENT(Target)
 public:
  float health = 100.0f;
  engine::TemplateRef Explosion;
  bool Death = false;
  static engine::Ref<Target> instance;
  engine::Ref<engine::AudioSource> BlastSound;
  bool IsPlayer = false;

  static constexpr float kExplosionLife = 1.0f;
  static constexpr float kRemovalDelay = 0.1f;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Touched(const engine::GameObject& other);
  void Destroyed();
};

}  // namespace game
