/*
 * Gathers the launchers of its hierarchy in Awake, copies the shared settings into them and marks
 * one as active each frame. Fire commands reach the launcher that CurrentWeapon names through
 * GetCurrentWeapon, which does the range check.
 */
#include "game/combat/WeaponController.h"

#include "game/combat/WeaponLauncher.h"

namespace game {

void WeaponController::Describe(engine::Describer& d) {
  d.Field("TargetTag", TargetTag);
  d.Field("WeaponLists", WeaponLists);
  d.Field("CurrentWeapon", CurrentWeapon);
  d.Field("ShowCrosshair", ShowCrosshair);
  // LaunchWeapon is overloaded, so the cast picks the form without an index.
  d.Op("LaunchWeapon", this, static_cast<void (WeaponController::*)()>(&WeaponController::LaunchWeapon));
  d.Op("SwitchWeapon", this, &WeaponController::SwitchWeapon);
}

void WeaponController::Awake() {
  // The list is built from the hierarchy; entries that were there before are dropped.
  WeaponLists.clear();
  for (WeaponLauncher* launcher : gameObject().GetComponentsInChildren<WeaponLauncher>()) {
    launcher->TargetTag = TargetTag;
    WeaponLists.emplace_back(launcher);
  }
}

void WeaponController::Start() {
  for (auto& launcher : WeaponLists) {
    if (!launcher) continue;
    // Copied again, so a TargetTag changed between Awake and Start still reaches the launchers.
    launcher->TargetTag = TargetTag;
    launcher->ShowCrosshair = ShowCrosshair;
  }
}

void WeaponController::Update() {
  // Clears all first, so after a switch the old launcher goes inactive and at most one is on.
  for (auto& launcher : WeaponLists)
    if (launcher) launcher->OnActive = false;
  if (WeaponLauncher* current = GetCurrentWeapon()) current->OnActive = true;
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
  if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
  return WeaponLists[static_cast<std::size_t>(CurrentWeapon)].get();
}

void WeaponController::LaunchWeapon() {
  if (WeaponLauncher* current = GetCurrentWeapon()) current->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
  CurrentWeapon = index;
  LaunchWeapon();
}

void WeaponController::SwitchWeapon() {
  CurrentWeapon += 1;
  // With three launchers the index runs 0, 1, 2, 0; one left past the end also returns to 0.
  if (CurrentWeapon >= static_cast<int>(WeaponLists.size())) CurrentWeapon = 0;
}

}  // namespace game
