/*
 * Checks how a fixed gun picks, follows and drops a target, and when it fires. The first frame
 * only picks; later frames turn the gun and fire once it points closely enough, until the target
 * is dropped after three seconds and picked anew. Most tests therefore run one frame before they
 * look at the target.
 */
#include "game/ai/AILook.h"

#include <cmath>

#include "AIFixture.h"

namespace {

using aitest::Quaternion;
using aitest::Vector3;
using game::AILook;

class AILookTest : public aitest::Fight {
 protected:
  // A gun at the origin facing +z, aimed at "Player".
  AILook* Gun(int launchers = 1) {
    engine::GameObject* g = Placed("Gun", {0, 0, 0});
    auto* look = g->AddComponent<AILook>();
    look->TargetTag = {"Player"};
    if (launchers > 0) weapons = Arm(g, launchers);
    Enter(g);
    return look;
  }
  // Level with the gun, turned from +z towards +x: 90 degrees at 300 gives (300, 0, 0).
  static Vector3 Bearing(float degrees, float distance) {
    return Quaternion::Euler(0, degrees, 0) * Vector3::forward() * distance;
  }
  // Set by the latest Gun call that has launchers; Gun(0) leaves it alone.
  game::WeaponController* weapons = nullptr;
};

TEST_F(AILookTest, TheGunFiresOnlyWhenItPointsWithinACosineOfPointNine) {
  struct Case {
    float degrees;  // the cosine 0.9 lies at 25.8 degrees
    bool fires;
  } cases[] = {{0, true}, {24, true}, {28, false}, {90, false}, {180, false}};
  for (const Case& c : cases) {
    engine::World::Get().Clear();
    AILook* gun = Gun();
    Player(Bearing(c.degrees, 300));
    Frames(1, 1.0f / 60);
    ASSERT_TRUE(gun->currentTarget());
    EXPECT_EQ(gun->transform().rotation(), Quaternion::identity()) << "no turn in the frame it picks";
    EXPECT_EQ(TotalShots(weapons), 0) << "no shot in the frame it picks";
    Frames(1, 1.0f / 600);  // too short a frame to turn much
    EXPECT_EQ(TotalShots(weapons), c.fires ? 1 : 0) << c.degrees;
  }
}

TEST_F(AILookTest, TheGunTurnsOntoItsTargetAndKeepsFiring) {
  AILook* gun = Gun();
  // Off to the side and above, so the gun must both turn and tilt. The 120 frames last 2 s, short
  // of the 3 s after which the target is dropped.
  Player(Bearing(120, 400) + Vector3{0, 150, 0});
  Frames(120, 1.0f / 60);
  const Vector3 to = (gun->currentTarget()->transform().position() - gun->transform().position()).normalized();
  EXPECT_GT(Vector3::Dot(gun->transform().forward(), to), 0.99f);
  EXPECT_GT(TotalShots(weapons), 30);
}

TEST_F(AILookTest, AfterThreeSecondsTheGunDropsItsTargetAndPicksTheNearestAgain) {
  AILook* gun = Gun(3);
  engine::GameObject* first = Player({0, 0, 300});
  engine::GameObject* second = Player({0, 0, 500});
  Frames(1, 1.0f / 60);
  EXPECT_EQ(gun->currentTarget(), first);
  // Now the nearer of the two, which must not matter until the next pick.
  second->transform().SetPosition({0, 0, 100});
  Seconds(2.9f);
  EXPECT_EQ(gun->currentTarget(), first) << "kept for 3 s";
  ASSERT_TRUE(Until([&] { return gun->currentTarget() == second; }, 0.2f));
}

TEST_F(AILookTest, TheLastTagThatHasObjectsGivesTheTarget) {
  for (bool decoys : {true, false}) {
    engine::World::Get().Clear();
    AILook* gun = Gun();
    gun->TargetTag = {"Player", "Decoy"};
    engine::GameObject* player = Player({0, 0, 100});
    // Nine times as far as the player, so picking it shows that tag order outranks distance.
    engine::GameObject* decoy = Placed("Decoy", {0, 0, 900}, 0, decoys ? "Decoy" : "Untagged");
    Enter(decoy);
    Frames(1, 1.0f / 60);
    EXPECT_EQ(gun->currentTarget(), decoys ? decoy : player);
  }
}

TEST_F(AILookTest, AGunWithoutWeaponsTracksButNeverFires) {
  // With no WeaponController on the object, the frames spent facing the target must pass without
  // one.
  AILook* gun = Gun(0);
  Player(Bearing(60, 300));
  Frames(120, 1.0f / 60);
  ASSERT_TRUE(gun->currentTarget());
  EXPECT_GT(Vector3::Dot(gun->transform().forward(), Bearing(60, 1)), 0.99f);
}

}  // namespace
