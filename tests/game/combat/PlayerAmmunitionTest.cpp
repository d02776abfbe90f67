// The player's launchers: reserves tied to the stored "Bullets" and "Missiles", the
// exhausted flags, the shot count and the ammunition label.
#include <string>

#include "WeaponFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/combat/Ammunition.h"
#include "game/core/Keys.h"
#include "game/level/GameManager.h"
#include "game/level/Statistics.h"

namespace {

using engine::SettingsStore;
using game::AmmoKind;
using game::WeaponController;
using game::WeaponLauncher;
namespace Keys = game::Keys;

class PlayerAmmunitionTest : public weapontest::World {
 protected:
  struct Kind {
    const char* what;
    AmmoKind kind;
    std::string_view count, exhausted;
  };
  static constexpr Kind kKinds[] = {
      {"gun", AmmoKind::Bullets, Keys::Bullets, Keys::MiniGunaxzeronow},
      {"missiles", AmmoKind::Missiles, Keys::Missiles, Keys::Ammomaxzeronow},
  };

  // The player's launcher of one kind: magazine 30, authored reserve 470, a label.
  WeaponLauncher* Player(AmmoKind kind, int magazine = 30, int reserve = 470) {
    controller = Armed();
    WeaponLauncher* l = Mount("Launcher");
    l->Ammo = magazine;
    l->AmmoMax = reserve;
    l->isAmmoRestrict = true;
    l->Planes = true;
    (kind == AmmoKind::Bullets ? l->Minigun : l->MissilePlane) = true;
    l->ReloadTime = 0.2f;
    label = l->gameObject().AddComponent<engine::Text>();
    l->ShowAmmo = label;
    Go();
    return l;
  }
  static int Stored(std::string_view key) { return SettingsStore::Get().GetInt(key, 0); }
  static void Store(std::string_view key, int v) { SettingsStore::Get().SetInt(key, v); }
  // Fires until the magazine is empty and the reload that follows has ended.
  void EmptyAndReload(WeaponLauncher* l) {
    while (l->Ammo > 0) Hold(controller, 1);
    Frames(1, kDt);
    while (l->Reloading) Frames(1, kDt);
  }

  WeaponController* controller = nullptr;
  engine::Text* label = nullptr;
};

// Nothing stored: the authored reserve is stored on the first frame. Something stored:
// the reserve follows it, and a grant mid-level shows on the next frame, in the label
// too, whatever the label flags left by an earlier dry run say.
TEST_F(PlayerAmmunitionTest, TheReserveFollowsTheStoredCount) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    TearDown();
    SetUp();
    Store(Keys::Showshowandar1, 1);
    Store(Keys::Showshowandar, 1);
    WeaponLauncher* l = Player(k.kind);
    Frames(1, kDt);
    EXPECT_EQ(Stored(k.count), 470);
    EXPECT_EQ(label->text, "Ammo :30/470");
    Store(k.count, 120);
    Frames(1, kDt);
    EXPECT_EQ(l->AmmoMax, 120);
    EXPECT_EQ(game::GrantAmmunition(k.kind, 500), 620);
    Frames(1, kDt);
    EXPECT_EQ(l->AmmoMax, 620);
    EXPECT_EQ(label->text, "Ammo :30/620");
  }
}

// A reload takes what the reserve holds and stores what is left, never below 0. Taking
// the last of it marks the kind dry, so the next level does not hand out the authored
// reserve again; the reload after that finds it dry.
TEST_F(PlayerAmmunitionTest, ASmallReserveGivesWhatItHoldsAndThenRunsDry) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    TearDown();
    SetUp();
    Store(k.count, 30);
    WeaponLauncher* l = Player(k.kind, 50);
    l->FireRate = 0.005f;
    Frames(1, kDt);
    EmptyAndReload(l);
    EXPECT_EQ(l->Ammo, 30);
    EXPECT_EQ(l->AmmoMax, 0);
    EXPECT_EQ(Stored(k.count), 0);
    EXPECT_EQ(Stored(k.exhausted), 1);

    engine::Log::SetDebug(true);
    testing::internal::CaptureStderr();
    EmptyAndReload(l);
    std::string log = testing::internal::GetCapturedStderr();
    engine::Log::SetDebug(false);
    EXPECT_NE(log.find("ammoend0"), std::string::npos);
    EXPECT_EQ(l->Ammo, 0);
    EXPECT_EQ(l->AmmoMax, 0);
    EXPECT_EQ(Stored(k.exhausted), 1);
    EXPECT_EQ(Stored(k.count), 0);
    EXPECT_EQ(label->text, "Ammo :0/0");

    // The next level: a full magazine, but no reserve out of nowhere.
    engine::World::Get().Clear();  // the settings stay
    round_ = nullptr;
    l = Player(k.kind, 50);
    Frames(2, kDt);
    EXPECT_EQ(l->AmmoMax, 0);
    EXPECT_EQ(Stored(k.count), 0);
  }
}

// While the exhausted flag is set (and mymaxAmo is 0) the reserve is held at 0 and the
// store is not refilled from the authored reserve; a grant lifts the hold.
TEST_F(PlayerAmmunitionTest, AGrantLiftsTheExhaustedHold) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    TearDown();
    SetUp();
    Store(k.exhausted, 1);
    WeaponLauncher* l = Player(k.kind);
    Frames(5, kDt);
    EXPECT_EQ(l->AmmoMax, 0);
    EXPECT_EQ(Stored(k.count), 0) << "a dry reserve is not refilled from the authored one";
    game::GrantAmmunition(k.kind, 500);
    EXPECT_EQ(Stored(k.exhausted), 0);
    Frames(1, kDt);
    EXPECT_EQ(l->AmmoMax, 500);
    EXPECT_EQ(label->text, "Ammo :30/500");
  }
}

// The level's bullet reward is such a grant: the gun that ran dry fires again.
TEST_F(PlayerAmmunitionTest, TheLevelsBulletRewardLiftsTheHold) {
  Store(Keys::MiniGunaxzeronow, 1);
  WeaponLauncher* gun = Player(AmmoKind::Bullets);
  Frames(2, kDt);
  ASSERT_EQ(gun->AmmoMax, 0);
  Make("GameManager")->AddComponent<game::GameManager>()->GiveBullets(300);
  Frames(1, kDt);
  EXPECT_EQ(gun->AmmoMax, 300);
  EXPECT_EQ(Stored(Keys::MiniGunaxzeronow), 0);
}

// The missile launcher clears the gun's flag while its own is set, as the game always did.
TEST_F(PlayerAmmunitionTest, DryMissilesClearTheGunsFlag) {
  Store(Keys::Ammomaxzeronow, 1);
  Store(Keys::MiniGunaxzeronow, 1);
  Player(AmmoKind::Missiles);
  Frames(1, kDt);
  EXPECT_EQ(Stored(Keys::MiniGunaxzeronow), 0);
  EXPECT_EQ(Stored(Keys::Ammomaxzeronow), 1);
}

TEST_F(PlayerAmmunitionTest, GrantsAddToAStoredNegativeFromZeroAndIgnoreNothing) {
  Store(Keys::Bullets, -20);
  Store(Keys::MiniGunaxzeronow, 1);
  EXPECT_EQ(game::GrantAmmunition(AmmoKind::Bullets, 0), -20);
  EXPECT_EQ(Stored(Keys::MiniGunaxzeronow), 1) << "an empty grant lifts nothing";
  EXPECT_EQ(game::GrantAmmunition(AmmoKind::Bullets, 500), 500);
  EXPECT_EQ(game::GrantAmmunition(AmmoKind::Bullets, 2147483600), 2147483647) << "no overflow";
}

// Each shot of a counted launcher adds one to its kind's statistic, rounds or not.
TEST_F(PlayerAmmunitionTest, ShotsAreCountedInTheLevelStatistics) {
  engine::GameObject* stats = Make("Statistics");
  auto* statistics = stats->AddComponent<game::Statistics>();
  Enter(stats);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.what);
    WeaponLauncher* l = Player(k.kind);
    l->NumBullet = 0;
    int before = l->Ammo;
    Hold(controller, 30);
    int shots = before - l->Ammo;
    ASSERT_GT(shots, 0);
    EXPECT_EQ(k.kind == AmmoKind::Bullets ? statistics->BulletsCountss : statistics->MissilesCountss, shots);
    engine::Destroy(jet_);
    Frames(1, kDt);
  }
}

}  // namespace
