#pragma once
// Shows which of the player's launchers is selected: one HUD mark per launcher index,
// only the selected one shown. Also offers the weapon switch to an on-screen button.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class WeaponController;

class SelectedWeaponMark : public engine::Component {
  VORNAL_COMPONENT(SelectedWeaponMark)
 public:
  std::vector<engine::Ref<engine::GameObject>> Marks;  // index = launcher index
  engine::Ref<engine::GameObject> Player;  // empty: the level's player jet

  void Describe(engine::Describer& d) override;
  void Update() override;
  void SwitchWeapon();

 private:
  WeaponController* Controller() const;
};

}  // namespace game
