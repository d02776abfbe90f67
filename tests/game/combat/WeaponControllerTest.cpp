#include "game/combat/WeaponController.h"

#include "WeaponFixture.h"

namespace {

using game::WeaponController;
using game::WeaponLauncher;

class WeaponControllerTest : public weapontest::World {};

// The launchers of the object and its active descendants, an object before its
// children; every one gets the controller's tags and crosshair switch.
TEST_F(WeaponControllerTest, CollectsActiveLaunchersInHierarchyOrder) {
  WeaponController* controller = Armed({"Player"});
  controller->ShowCrosshair = true;
  WeaponLauncher* wing = Mount("Wing");
  WeaponLauncher* pod = Mount("Pod", &wing->gameObject());
  WeaponLauncher* hidden = Mount("Hidden");
  hidden->gameObject().SetActive(false);
  WeaponLauncher* tail = Mount("Tail");
  Go();
  ASSERT_EQ(controller->WeaponLists.size(), 3u);
  EXPECT_EQ(controller->WeaponLists[0].get(), wing);
  EXPECT_EQ(controller->WeaponLists[1].get(), pod);
  EXPECT_EQ(controller->WeaponLists[2].get(), tail);
  for (auto& l : controller->WeaponLists) {
    EXPECT_EQ(l->TargetTag, std::vector<std::string>{"Player"});
    EXPECT_TRUE(l->ShowCrosshair);
  }
}

// Only the selected launcher is active; an index past the end selects and fires
// nothing, and the next switch wraps to the first.
TEST_F(WeaponControllerTest, AnIndexPastTheEndFiresNothingAndSwitchWraps) {
  WeaponController* controller = Armed();
  WeaponLauncher* gun = Mount("Gun");
  WeaponLauncher* missiles = Mount("Missiles");
  Go();
  Frames(10, kDt);
  EXPECT_TRUE(gun->OnActive);
  EXPECT_FALSE(missiles->OnActive);

  for (int i = 0; i < 30; ++i) {
    Frames(1, kDt);
    controller->LaunchWeapon(5);
  }
  EXPECT_EQ(controller->CurrentWeapon, 5);
  EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
  EXPECT_TRUE(Rounds().empty());
  EXPECT_FALSE(gun->OnActive);
  EXPECT_FALSE(missiles->OnActive);

  controller->SwitchWeapon();
  EXPECT_EQ(controller->CurrentWeapon, 0);
  controller->SwitchWeapon();
  EXPECT_EQ(controller->CurrentWeapon, 1);
  Hold(controller, 20);
  EXPECT_TRUE(missiles->OnActive);
  EXPECT_LT(missiles->Ammo, 100);
  EXPECT_EQ(gun->Ammo, 100);
  controller->SwitchWeapon();
  EXPECT_EQ(controller->CurrentWeapon, 0);
}

TEST_F(WeaponControllerTest, WithoutLaunchersFiringAndSwitchingDoNothing) {
  WeaponController* controller = Armed();
  Go();
  controller->LaunchWeapon();
  controller->SwitchWeapon();
  EXPECT_EQ(controller->CurrentWeapon, 0);
  EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
}

}  // namespace
