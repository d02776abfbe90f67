#pragma once
// Flies a straight shot: along its nose at a speed that grows to SpeedMax, or, when
// the physics launched it, turned to face where it is going.
#include "game/combat/WeaponBase.h"

namespace game {

class MoverBullet : public WeaponBase {
  VORNAL_COMPONENT(MoverBullet)
 public:
  int Lifetime = 0;  // seconds after its first frame
  float Speed = 80.0f;
  float SpeedMax = 80.0f;
  float SpeedMult = 1.0f;  // units per second per second

  void Describe(engine::Describer& d) override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
