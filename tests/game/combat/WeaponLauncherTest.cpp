#include "game/combat/WeaponLauncher.h"

#include <cmath>

#include "WeaponFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::Vector3;
using game::WeaponController;
using game::WeaponLauncher;

class WeaponLauncherTest : public weapontest::World {};

// Held fire: the first shot once the clock passes FireRate, then shots more than
// twice FireRate apart (the firing clock is restarted and then advanced once more).
TEST_F(WeaponLauncherTest, HeldFireShootsMoreThanTwiceTheFiringPeriodApart) {
  for (float rate : {0.1f, 0.05f, 0.3f}) {
    SCOPED_TRACE(rate);
    TearDown();
    SetUp();
    WeaponController* controller = Armed();
    WeaponLauncher* gun = Mount("Gun");
    gun->FireRate = rate;
    Go();
    std::vector<double> shots;
    int before = gun->Ammo;
    for (int i = 0; i < 200; ++i) {
      Hold(controller, 1);
      if (gun->Ammo < before) shots.push_back(engine::Time::time());
      before = gun->Ammo;
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_GT(shots[0], rate - 1e-4);
    EXPECT_LE(shots[0], rate + kDt + 1e-4);
    for (std::size_t i = 1; i < shots.size(); ++i) {
      EXPECT_GT(shots[i] - shots[i - 1], 2 * rate - 1e-4);
      EXPECT_LE(shots[i] - shots[i - 1], 2 * rate + kDt + 1e-4);
    }
    EXPECT_EQ(Rounds().size(), shots.size()) << "one round per shot";
  }
}

// Launch points are used in turn; all rounds of one shot leave the same point; the
// flash waits at the point the next shot leaves from.
TEST_F(WeaponLauncherTest, LaunchPointsAlternateShotByShot) {
  WeaponController* controller = Armed();
  WeaponLauncher* gun = Mount("Gun");
  engine::GameObject* left = Make("Left", &gun->gameObject());
  engine::GameObject* right = Make("Right", &gun->gameObject());
  left->transform().SetLocalPosition({-2, 0, 0});
  right->transform().SetLocalPosition({2, 0, 0});
  gun->MissileOuter = {left, right};
  gun->NumBullet = 3;
  gun->FireRate = 0.01f;
  engine::GameObject* flash = Make("Flash");
  flash->SetTag("Flash");
  gun->Muzzle = engine::TemplateRef{"Flash", flash};
  Go();

  std::vector<float> xs;
  while (xs.size() < 9) {
    std::size_t had = Rounds().size();
    Hold(controller, 1);
    std::vector<engine::GameObject*> now = Rounds();
    for (std::size_t i = had; i < now.size(); ++i) xs.push_back(now[i]->transform().position().x);
    if (now.size() > had) {
      ASSERT_EQ(now.size() - had, 3u) << "NumBullet rounds per shot";
      std::vector<engine::GameObject*> flashes = engine::FindGameObjectsWithTag("Flash");
      ASSERT_FALSE(flashes.empty());
      engine::GameObject* nextPoint = gun->currentOuter == 0 ? left : right;
      EXPECT_EQ(flashes.back()->parent(), nextPoint);
    }
  }
  const float expected[] = {-2, -2, -2, 2, 2, 2, -2, -2, -2};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4) << "round " << i;
}

// A shot with no rounds still spends a shot, flashes and ejects a case.
TEST_F(WeaponLauncherTest, ZeroRoundsPerShotStillSpendsAShot) {
  WeaponController* controller = Armed();
  WeaponLauncher* gun = Mount("Gun");
  gun->NumBullet = 0;
  gun->Ammo = 5;
  for (const char* effect : {"Flash", "Case"}) {
    engine::GameObject* t = Make(effect);
    t->SetTag(effect);
    (std::string(effect) == "Flash" ? gun->Muzzle : gun->Shell) = engine::TemplateRef{effect, t};
  }
  Go();
  Hold(controller, 20);
  int shots = 5 - gun->Ammo;
  EXPECT_GT(shots, 0);
  EXPECT_TRUE(Rounds().empty());
  EXPECT_EQ(engine::FindGameObjectsWithTag("Flash").size(), static_cast<std::size_t>(shots));
  EXPECT_EQ(engine::FindGameObjectsWithTag("Case").size(), static_cast<std::size_t>(shots));
}

// The round leaves along the launcher's nose, tilted by at most Spread hundredths,
// and learns who fired it, the lock and the tags.
TEST_F(WeaponLauncherTest, RoundsLeaveWithinTheSpreadAndCarryOwnerLockAndTags) {
  WeaponController* controller = Armed({"Enemy", "Targets"});
  WeaponLauncher* gun = Mount("Gun");
  gun->Spread = 5;
  gun->FireRate = 0.01f;
  Go();
  Hold(controller, 60);
  ASSERT_GE(Rounds().size(), 5u);
  for (engine::GameObject* r : Rounds()) {
    Vector3 f = r->transform().forward();
    EXPECT_LE(std::fabs(f.x / f.z), 0.05f / 0.95f + 1e-4);
    EXPECT_LE(std::fabs(f.y / f.z), 0.05f / 0.95f + 1e-4);
    auto* mover = r->GetComponent<game::WeaponBase>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->Owner.get(), jet_);
    EXPECT_EQ(mover->TargetTag, (std::vector<std::string>{"Enemy", "Targets"}));
  }
}

// Reloads: a magazine from the reserve, never more than it holds; an empty reserve
// leaves the magazine empty and the reserve at 0.
TEST_F(WeaponLauncherTest, AReloadTakesAtMostWhatTheReserveHolds) {
  struct Case {
    int magazine, reserve;
    int ammoAfter, reserveAfter;
  } cases[] = {
      {50, 120, 50, 70},
      {50, 30, 30, 0},
      {50, 50, 50, 0},
      {50, 0, 0, 0},
      {50, -20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.magazine << " / " << c.reserve);
    TearDown();
    SetUp();
    Armed();
    WeaponLauncher* gun = Mount("Gun");
    gun->Ammo = c.magazine;
    gun->AmmoMax = c.reserve;
    gun->ReloadTime = 0.5f;
    Go();
    gun->Ammo = 0;
    Frames(2, kDt);
    EXPECT_TRUE(gun->Reloading);
    Frames(30, kDt);
    EXPECT_EQ(gun->Ammo, c.ammoAfter);
    EXPECT_EQ(gun->AmmoMax, c.reserveAfter);
    EXPECT_GE(gun->ReloadingProcess, 0.0f);
    EXPECT_LE(gun->ReloadingProcess, 1.0f);
  }
}

// Without a reload time the reload ends the first frame it is looked at, with nothing
// left to run (no division by zero).
TEST_F(WeaponLauncherTest, NoReloadTimeEndsTheReloadAtOnce) {
  for (float reloadTime : {0.0f, -1.0f}) {
    TearDown();
    SetUp();
    Armed();
    WeaponLauncher* gun = Mount("Gun");
    gun->Ammo = 10;
    gun->ReloadTime = reloadTime;
    Go();
    gun->Ammo = 0;
    Frames(1, kDt);
    ASSERT_TRUE(gun->Reloading);
    Frames(1, kDt);
    EXPECT_FALSE(gun->Reloading);
    EXPECT_EQ(gun->ReloadingProcess, 0.0f);
    EXPECT_EQ(gun->Ammo, 10);
  }
}

// An unselected launcher's reload stands still; once selected again it ends at once
// if its time has passed.
TEST_F(WeaponLauncherTest, AnUnselectedReloadFinishesAtOnceWhenSelectedAgain) {
  WeaponController* controller = Armed();
  WeaponLauncher* gun = Mount("Gun");
  Mount("Missiles");
  gun->Ammo = 1;
  gun->ReloadTime = 1.0f;
  Go();
  Hold(controller, 10);
  ASSERT_EQ(gun->Ammo, 0);
  Frames(1, kDt);
  ASSERT_TRUE(gun->Reloading);
  controller->SwitchWeapon();
  Frames(150, kDt);
  EXPECT_TRUE(gun->Reloading) << "no progress while another launcher is selected";
  EXPECT_EQ(gun->Ammo, 0);
  controller->SwitchWeapon();
  Frames(1, kDt);
  EXPECT_FALSE(gun->Reloading);
  EXPECT_EQ(gun->Ammo, 1);
}

// An endless magazine keeps firing through its reloads, and each reload still takes
// a magazine from the reserve.
TEST_F(WeaponLauncherTest, InfiniteAmmoFiresThroughReloadsAndStillSpendsTheReserve) {
  WeaponController* controller = Armed();
  WeaponLauncher* gun = Mount("Gun");
  gun->InfinityAmmo = true;
  gun->Ammo = 10;
  gun->AmmoMax = 25;
  gun->ReloadTime = 0.5f;
  Go();
  Hold(controller, 100);
  EXPECT_GE(Rounds().size(), 8u);
  EXPECT_LT(gun->AmmoMax, 25);
  EXPECT_GE(gun->AmmoMax, 0);
}

// ---- lock-on

class LockTest : public weapontest::World {
 protected:
  WeaponLauncher* Seeker() {
    controller = Armed();
    WeaponLauncher* seeker = Mount("Seeker");
    seeker->Seeker = true;
    seeker->TimeToLock = 2.0f;
    seeker->DistanceLock = 200.0f;
    seeker->AimDirection = 0.8f;
    Go();
    return seeker;
  }
  // Runs until the clock passes `seconds`.
  static void Until(double seconds) {
    while (engine::Time::time() < seconds) Frames(1, kDt);
  }
  WeaponController* controller = nullptr;
};

// The gate stays shut for TimeToLock after the start and after every loss; meanwhile
// the launcher reports that a lock is possible.
TEST_F(LockTest, ALockFormsOnlyTimeToLockAfterTheLastLoss) {
  WeaponLauncher* seeker = Seeker();
  engine::GameObject* bandit = Tagged("Enemy", {0, 0, 100});
  Until(1.9);
  EXPECT_FALSE(seeker->target);
  EXPECT_TRUE(seeker->lockPossible());
  Until(2.1);
  EXPECT_EQ(seeker->lockTarget(), bandit);
  EXPECT_FALSE(seeker->lockPossible());

  // Out of the cone: dropped the same frame.
  bandit->transform().SetPosition({100, 0, 10});
  Frames(1, kDt);
  EXPECT_FALSE(seeker->target);
  double lost = engine::Time::time();
  bandit->transform().SetPosition({0, 0, 100});
  Until(lost + 1.9);
  EXPECT_FALSE(seeker->target) << "the gate is shut again after a loss";
  EXPECT_TRUE(seeker->lockPossible());
  Until(lost + 2.1);
  EXPECT_EQ(seeker->lockTarget(), bandit);
}

// A lock is dropped at once when the target leaves the cone or the range, or is destroyed.
TEST_F(LockTest, ATargetLeavingConeOrRangeIsDroppedAtOnce) {
  struct Case {
    const char* what;
    Vector3 moveTo;
    bool destroy;
  } cases[] = {
      {"beside the nose", {150, 0, 50}, false},
      {"beyond the lock range", {0, 0, 250}, false},
      {"just outside the cone", {61, 0, 80}, false},
      {"destroyed", {0, 0, 100}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    WeaponLauncher* seeker = Seeker();
    engine::GameObject* bandit = Tagged("Enemy", {0, 0, 100});
    Until(2.1);
    ASSERT_TRUE(seeker->target);
    if (c.destroy)
      engine::Destroy(bandit);
    else
      bandit->transform().SetPosition(c.moveTo);
    Frames(2, kDt);
    EXPECT_FALSE(seeker->target);
  }
}

// Of the candidates in the cone the nearest is locked; a later tag's choice wins.
TEST_F(LockTest, TheNearestCandidateOfTheLastTagIsLocked) {
  controller = Armed({"Enemy", "Targets"});
  WeaponLauncher* seeker = Mount("Seeker");
  seeker->Seeker = true;
  Go();
  Tagged("Enemy", {0, 0, 50});
  engine::GameObject* far = Tagged("Targets", {0, 0, 150});
  engine::GameObject* near = Tagged("Targets", {10, 0, 120});
  Until(2.1);
  EXPECT_EQ(seeker->lockTarget(), near);
  (void)far;
}

// What the aiming ray rests on is locked even past a nearer candidate; an aimed object
// without a target tag leaves the choice to the cone search.
TEST_F(LockTest, TheAimedObjectIsLockedBeforeANearerCandidate) {
  WeaponLauncher* seeker = Seeker();
  auto solid = [&](const std::string& tag, Vector3 at) {
    engine::GameObject* g = Make(tag + " solid");
    g->SetTag(tag);
    g->transform().SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->size = Vector3(10, 10, 2);
    Enter(g);
    return g;
  };
  engine::GameObject* aimed = solid("Enemy", {0, 0, 150});
  engine::GameObject* nearer = Tagged("Enemy", {3, 0, 60});  // no collider: the ray passes it
  Until(2.1);
  EXPECT_EQ(seeker->AimObject.get(), aimed);
  EXPECT_EQ(seeker->lockTarget(), aimed);

  engine::GameObject* wall = solid("Untagged", {0, 0, 30});
  Frames(3, kDt);
  EXPECT_EQ(seeker->AimObject.get(), wall);
  EXPECT_EQ(seeker->lockTarget(), nearer);
}

// The aiming ray looks past its own jet's collider (here a mount behind the body),
// also when the jet sits in a group of jets.
TEST_F(LockTest, TheAimingRayLooksPastItsOwnJet) {
  engine::GameObject* group = Make("PlayerJets");
  controller = Armed();
  jet_->transform().SetParent(&group->transform(), false);
  jet_->AddComponent<engine::BoxCollider>()->size = Vector3(10, 4, 14);
  WeaponLauncher* seeker = Mount("Seeker");
  seeker->transform().SetLocalPosition({0, 0, -12});
  seeker->Owner = jet_;
  Enter(group);
  engine::World::Get().FlushStarts();
  engine::GameObject* target = Make("Target");
  target->transform().SetPosition({0, 0, 120});
  target->AddComponent<engine::BoxCollider>()->size = Vector3(10, 10, 2);
  Enter(target);
  Frames(3, kDt);
  EXPECT_EQ(seeker->AimObject.get(), target);
  EXPECT_NEAR(seeker->AimPoint.z, 119.0f, 0.05f);
}

// ---- drawing

class LockDrawingTest : public LockTest {
 protected:
  engine::Texture2D* lockOn = Picture("textures/weapons/lock-on.png");
  engine::Texture2D* locked = Picture("textures/weapons/locked.png");
  engine::Texture2D* aim = Picture("textures/weapons/aim.png");
  WeaponLauncher* DrawingSeeker() {
    WeaponLauncher* seeker = Seeker();
    seeker->TargetLockOnTexture = engine::AssetRef("texture", "textures/weapons/lock-on.png");
    seeker->TargetLockedTexture = engine::AssetRef("texture", "textures/weapons/locked.png");
    seeker->CrosshairTexture = engine::AssetRef("texture", "textures/weapons/aim.png");
    seeker->ShowCrosshair = true;
    return seeker;
  }
};

// A locked target gets both frames, centred on its projection; a target behind the
// projecting camera gets none, locked or not.
TEST_F(LockDrawingTest, LockFramesOnlyForTargetsAheadOfTheCamera) {
  ASSERT_TRUE(lockOn && locked && aim);
  engine::GameObject* camera = MainCamera({0, 0, -10});
  WeaponLauncher* seeker = DrawingSeeker();
  engine::GameObject* bandit = Tagged("Enemy", {0, 0, 100});
  Until(2.1);
  ASSERT_TRUE(seeker->target);
  std::vector<hudtest::Drawn> drawn = Pass({seeker});
  ASSERT_EQ(Of(drawn, locked).size(), 1u);
  ASSERT_EQ(Of(drawn, lockOn).size(), 1u);
  Vector3 p = camera->GetComponent<engine::Camera>()->WorldToScreenPoint(bandit->transform().position());
  EXPECT_NEAR(Of(drawn, locked)[0].centre.x, p.x, 1.0f);
  EXPECT_NEAR(Of(drawn, locked)[0].centre.y, p.y, 1.0f);
  EXPECT_EQ(Of(drawn, locked)[0].size.x, 96.0f) << "at the picture's own size";

  camera->transform().SetRotation(engine::Quaternion::LookRotation(Vector3::back()));
  drawn = Pass({seeker});
  EXPECT_TRUE(Of(drawn, locked).empty());
  EXPECT_TRUE(Of(drawn, lockOn).empty());
  EXPECT_TRUE(seeker->target) << "the lock itself stays";
}

// The crosshair moves a fifth of the way toward the aim point's projection per pass.
TEST_F(LockDrawingTest, TheCrosshairClosesAFifthOfTheWayEachPass) {
  MainCamera({0, 0, 0});
  WeaponLauncher* seeker = DrawingSeeker();
  Frames(1, kDt);
  Vector3 goal = seeker->CurrentCamera->WorldToScreenPoint(seeker->AimPoint);
  seeker->crosshairPos = Vector3::zero();
  Pass({seeker});
  EXPECT_NEAR(seeker->crosshairPos.x, goal.x / 5, 1e-3);
  Pass({seeker});
  EXPECT_NEAR(seeker->crosshairPos.x, goal.x / 5 + (goal.x - goal.x / 5) / 5, 1e-3);
  EXPECT_EQ(Of(Pass({seeker}), aim).size(), 1u);
}

// An unselected launcher draws nothing.
TEST_F(LockDrawingTest, AnUnselectedLauncherDrawsNothing) {
  MainCamera({0, 0, -10});
  WeaponLauncher* seeker = DrawingSeeker();
  Tagged("Enemy", {0, 0, 100});
  Until(2.1);
  controller->CurrentWeapon = 3;
  Frames(1, kDt);
  EXPECT_TRUE(Pass({seeker}).empty());
}

}  // namespace

namespace {

class WeaponSoundTest : public weapontest::World {
 protected:
  void SetUp() override {
    weapontest::World::SetUp();
    ASSERT_TRUE(engine::Audio::Init(engine::Audio::Mode::Null));
  }
  void TearDown() override {
    weapontest::World::TearDown();
    engine::Audio::Shutdown();
  }
};

// A shot plays one of the gun's clips on the launcher's own source (added when the
// mount has none); the reload sounds at its start and end.
TEST_F(WeaponSoundTest, ShotsAndReloadsAreHeardFromTheMount) {
  WeaponController* controller = Armed();
  WeaponLauncher* gun = Mount("Gun");
  gun->SoundGun = {engine::AssetRef("sound", "sounds/gun_1.ogg"), engine::AssetRef("sound", "sounds/gun_2.ogg")};
  gun->SoundReloading = engine::AssetRef("sound", "sounds/reload_start.ogg");
  gun->Ammo = 1;
  gun->ReloadTime = 3.0f;
  Go();
  ASSERT_TRUE(gun->audioSource);
  EXPECT_EQ(gun->audioSource->gameObject().name(), "Gun");
  Frames(1, kDt);
  EXPECT_FALSE(gun->audioSource->isPlaying());
  while (gun->Ammo > 0) Hold(controller, 1);
  EXPECT_TRUE(gun->audioSource->isPlaying()) << "the shot";
  Frames(150, kDt);  // the shot's clip has ended; the reload began and its clip has ended too
  ASSERT_TRUE(gun->Reloading);
  EXPECT_FALSE(gun->audioSource->isPlaying());
  gun->Ammo = 0;
  gun->Reloading = false;
  Frames(1, kDt);
  EXPECT_TRUE(gun->audioSource->isPlaying()) << "a reload starting";
}

}  // namespace

namespace {

// Ejection points are optional, but when given there must be one per launch point;
// at run time a launch point without one ejects from the launcher itself.
TEST_F(WeaponLauncherTest, ShellEjectionPointsCoverTheLaunchPointsOrAreLeftOut) {
  struct Case {
    int launch, eject;
    bool accepted;
  } cases[] = {{2, 0, true}, {2, 2, true}, {2, 3, true}, {2, 1, false}, {0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.launch << " launch, " << c.eject << " eject");
    engine::GameObject* g = Make("Gun");
    auto* l = g->AddComponent<WeaponLauncher>();
    for (int i = 0; i < c.launch; ++i) l->MissileOuter.emplace_back(Make("Point", g));
    for (int i = 0; i < c.eject; ++i) l->ShellOuter.emplace_back(Make("Ejector", g));
    std::vector<std::string> errors;
    WeaponLauncher::Validate(*g, errors);
    EXPECT_EQ(errors.empty(), c.accepted);
    if (!c.accepted) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("/Gun: WeaponLauncher.ShellOuter"), std::string::npos) << errors[0];
    }
  }
}

// One ejection point for two launch points: the second shot's case leaves from the launcher.
TEST_F(WeaponLauncherTest, AShortEjectionListFallsBackToTheLauncher) {
  WeaponController* controller = Armed();
  WeaponLauncher* gun = Mount("Gun");
  gun->transform().SetPosition({0, 0, 5});
  engine::GameObject* a = Make("A", &gun->gameObject());
  engine::GameObject* b = Make("B", &gun->gameObject());
  engine::GameObject* ejector = Make("Ejector", &gun->gameObject());
  ejector->transform().SetLocalPosition({0, -3, 0});
  gun->MissileOuter = {a, b};
  gun->ShellOuter = {ejector};
  gun->FireRate = 0.01f;
  engine::GameObject* shell = Make("Case");
  shell->SetTag("Case");
  gun->Shell = engine::TemplateRef{"Case", shell};
  Go();
  while (engine::FindGameObjectsWithTag("Case").size() < 2) Hold(controller, 1);
  std::vector<engine::GameObject*> cases = engine::FindGameObjectsWithTag("Case");
  // After the first shot the next point is B (index 1): no ejector there.
  EXPECT_NEAR(cases[0]->transform().position().y, 0.0f, 1e-4);
  // After the second the next point is A again: its ejector.
  EXPECT_NEAR(cases[1]->transform().position().y, -3.0f, 1e-4);
}

}  // namespace
