#pragma once
// An armed object built in code: a root with a weapon controller and launchers on
// child mounts, a projectile template, and helpers to hold fire frame by frame.
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"

namespace weapontest {

class World : public hudtest::World {
 protected:
  void SetUp() override {
    hudtest::World::SetUp();
    jet_ = round_ = nullptr;
  }
  static constexpr float kDt = 0.02f;
  static constexpr const char* kRoundTag = "Round";

  // A projectile template kept out of the scene; copies carry kRoundTag.
  engine::TemplateRef Round() {
    if (!round_) {
      round_ = Make("Round");
      round_->SetTag(kRoundTag);
      round_->AddComponent<game::WeaponBase>();
    }
    return engine::TemplateRef{"Round", round_};
  }

  // A root named "Jet" at the origin facing +z with a controller; Arm() adds mounts.
  game::WeaponController* Armed(const std::vector<std::string>& targetTags = {"Enemy"}) {
    jet_ = Make("Jet");
    auto* controller = jet_->AddComponent<game::WeaponController>();
    controller->TargetTag = targetTags;
    return controller;
  }
  game::WeaponLauncher* Mount(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* mount = Make(name, parent ? parent : jet_);
    auto* launcher = mount->AddComponent<game::WeaponLauncher>();
    launcher->Missile = Round();
    launcher->Ammo = 100;
    launcher->AmmoMax = 1000;
    return launcher;
  }
  void Go() {
    Enter(jet_);
    engine::World::Get().FlushStarts();
  }

  // Frames with fire held on `controller`, as the player's control does after its update.
  static void Hold(game::WeaponController* controller, int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1, kDt);
      controller->LaunchWeapon();
    }
  }
  static std::vector<engine::GameObject*> Rounds() { return engine::FindGameObjectsWithTag(kRoundTag); }

  engine::GameObject* jet_ = nullptr;
  engine::GameObject* round_ = nullptr;
};

}  // namespace weapontest
