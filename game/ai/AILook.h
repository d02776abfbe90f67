#pragma once
// A gunner: a gun that stays in place (a turret, a flak or missile site) turns towards
// the nearest object with one of its target tags, fires while it points at it, and
// picks again every 3 seconds.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class WeaponController;

class AILook : public engine::Component {
  VORNAL_COMPONENT(AILook)
 public:
  std::vector<std::string> TargetTag{"Enemy"};

 private:
  int indexWeapon = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<WeaponController> weapon;
  float timeAIattack = 0.0f;  // when the current target was picked

 public:
  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  engine::GameObject* currentTarget() const { return target.get(); }
  int weaponIndex() const { return indexWeapon; }

 private:
  void Track(float dt);
  void PickTarget();
};

}  // namespace game
