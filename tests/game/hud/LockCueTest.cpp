#include "game/hud/LockCue.h"

#include "HudFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"

namespace {

using engine::Vector3;
using game::LockCue;

constexpr const char* kCue = "textures/hud/lock-cue.png";

class LockCueTest : public hudtest::World {
 protected:
  // A jet at the origin facing north with a gun and a seeker that locks 2 s after
  // its last lock loss, at up to 500 units inside its cone.
  LockCue* Jet() {
    jet = Make("Jet");
    auto* controller = jet->AddComponent<game::WeaponController>();
    controller->TargetTag = {"Enemy"};
    engine::GameObject* gun = Make("Gun", jet);
    gun->AddComponent<game::WeaponLauncher>();
    engine::GameObject* seekerMount = Make("Seeker", jet);
    seeker = seekerMount->AddComponent<game::WeaponLauncher>();
    seeker->Seeker = true;
    seeker->TimeToLock = 2;
    seeker->DistanceLock = 500;
    seeker->Ammo = 4;  // an empty magazine reloads, and a reload drops the lock
    auto* cue = jet->AddComponent<LockCue>();
    cue->CueTexture = engine::AssetRef("texture", kCue);
    cue->LockTone = engine::AssetRef("sound", "sounds/lock_tone.wav");
    Enter(jet);
    return cue;
  }
  engine::GameObject* jet = nullptr;
  game::WeaponLauncher* seeker = nullptr;
};

// A candidate in the cone while the gate is closed shows the cue, its bar filling;
// the lock then sounds the tone once and the cue goes.
TEST_F(LockCueTest, CueWhileTheGateIsClosedThenToneOnLock) {
  engine::Audio::Init(engine::Audio::Mode::Null);
  LockCue* cue = Jet();
  auto* controller = jet->GetComponent<game::WeaponController>();
  Tagged("Enemy", {0, 0, 300});
  Frames(1);
  controller->CurrentWeapon = 0;  // the gun: no cue
  Frames(1);
  EXPECT_FALSE(cue->showing());
  EXPECT_TRUE(Of(Pass({cue}), Picture(kCue)).empty());

  controller->CurrentWeapon = 1;
  Frames(30);
  ASSERT_TRUE(cue->showing());
  EXPECT_FALSE(seeker->lockTarget());
  const float early = cue->progress();
  EXPECT_GT(early, 0.0f);
  EXPECT_EQ(Of(Pass({cue}), Picture(kCue)).size(), 1u);
  Frames(30);
  EXPECT_GT(cue->progress(), early);
  EXPECT_FALSE(cue->Source) << "no tone before the lock";

  for (int i = 0; i < 90 && !seeker->lockTarget(); ++i) Frames(1);
  ASSERT_TRUE(seeker->lockTarget());
  EXPECT_FALSE(cue->showing());
  ASSERT_TRUE(cue->Source);
  EXPECT_TRUE(cue->Source->isPlaying());
}

TEST_F(LockCueTest, NothingOutsideTheConeOrRange) {
  for (Vector3 at : {Vector3{0, 0, 700}, Vector3{300, 0, 100}, Vector3{0, 0, -200}}) {
    engine::World::Get().Clear();
    LockCue* cue = Jet();
    jet->GetComponent<game::WeaponController>()->CurrentWeapon = 1;
    Tagged("Enemy", at);
    Frames(30);
    EXPECT_FALSE(cue->showing()) << at.x << " " << at.z;
  }
}

}  // namespace
