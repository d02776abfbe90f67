/*
 * Keeps the HUD marks in step with the selected launcher by reading the player's WeaponController
 * anew each frame, so no one has to report a switch. SwitchWeapon goes to that same controller.
 */
#include "game/combat/SelectedWeaponMark.h"

#include "game/combat/WeaponController.h"
#include "game/level/LevelManager.h"

namespace game {

void SelectedWeaponMark::Describe(engine::Describer& d) {
  d.Field("Marks", Marks);
  d.Field("Player", Player);
  d.Op("SwitchWeapon", this, &SelectedWeaponMark::SwitchWeapon);
}

WeaponController* SelectedWeaponMark::Controller() const {
  engine::GameObject* player = Player.get();
  // An authored Player goes first; the level's jet is looked up on each call, so a replaced jet is
  // picked up.
  if (!player && LevelManager::_instance) player = LevelManager::_instance->Player.get();
  return player ? player->GetComponent<WeaponController>() : nullptr;
}

void SelectedWeaponMark::Update() {
  WeaponController* controller = Controller();
  // Without a controller, -1 matches no index and all marks go dark.
  int selected = controller ? controller->CurrentWeapon : -1;
  for (std::size_t i = 0; i < Marks.size(); ++i) {
    engine::GameObject* mark = Marks[i].get();
    bool on = static_cast<int>(i) == selected;
    if (mark && mark->activeSelf() != on) mark->SetActive(on);
  }
}

void SelectedWeaponMark::SwitchWeapon() {
  if (WeaponController* controller = Controller()) controller->SwitchWeapon();
}

}  // namespace game
