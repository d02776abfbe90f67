#pragma once
// Sits on the root of every armed object (the player's jet, enemy jets, ground guns):
// keeps the launchers of its hierarchy, knows the selected one, hands its target tags
// and crosshair switch down to them and forwards fire commands to the selected one.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class WeaponLauncher;

class WeaponController : public engine::Component {
  VORNAL_COMPONENT(WeaponController)
 public:
  std::vector<std::string> TargetTag{"Enemy"};  // copied into every launcher
  std::vector<engine::Ref<WeaponLauncher>> WeaponLists;  // this object and its active descendants, pre-order
  int CurrentWeapon = 0;  // index into WeaponLists; past the end selects nothing
  bool ShowCrosshair = false;  // copied into every launcher

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Fires the selected launcher, if the index names one (held fire calls this every frame).
  void LaunchWeapon();
  // Selects `index` (kept even past the end, where nothing fires), then fires.
  void LaunchWeapon(int index);
  // The next launcher, wrapping to the first.
  void SwitchWeapon();
  // The selected launcher, or null when the index is past the end or the entry is empty.
  WeaponLauncher* GetCurrentWeapon() const;
};

}  // namespace game
