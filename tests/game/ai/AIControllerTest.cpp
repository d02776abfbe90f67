/*
 * Scripts positions around one enemy pilot and checks what it decides: its state, its lock, the
 * point it steers at and the shots it fires. A test builds the pilot, sets its fields, arms it
 * where shots matter and places the player; Start then enters the pilot and flushes the pending
 * starts before frames run. Results are read from the pilot, from its FlightSystem and from the
 * ammunition its launchers have used. Tests that loop over cases clear the world first, so that no
 * player or pilot of an earlier case can take part.
 */
#include "game/ai/AIController.h"

#include <set>

#include "AIFixture.h"

namespace {

using aitest::Vector3;
using game::AIController;
using game::AIState;

class AIControllerTest : public aitest::Fight {};

// Until runs 177 frames in 2.95 s, and the pilot must stay unlocked and on patrol through them
// all. AttackRate keeps its default here, so the shots are only bounded: over 100 in 177 frames at
// 200, and not so many at 20000.
TEST_F(AIControllerTest, NoLockBeforeTimeToLockButTaggedObjectsInFrontAreShotAtAlready) {
  for (float distance : {200.0f, 20000.0f}) {  // the default lock range takes any distance
    engine::World::Get().Clear();
    AIController* pilot = Pilot();
    pilot->TimeToLock = 3;
    game::WeaponController* weapons = Arm(&pilot->gameObject());
    Player({0, 500, distance});
    Start(pilot);
    EXPECT_FALSE(Until([&] { return static_cast<bool>(pilot->Target); }, 2.95f)) << distance;
    EXPECT_EQ(pilot->AIstate, AIState::Patrol);
    const bool inRange = distance < pilot->DistanceAttack;
    EXPECT_EQ(pilot->isAttacking(), inRange) << "in range and in front counts as faced";
    EXPECT_EQ(TotalShots(weapons) > 100, inRange) << distance;
    ASSERT_TRUE(Until([&] { return static_cast<bool>(pilot->Target); }, 1.0f)) << distance;
    EXPECT_GT(engine::Time::time(), 3.0);
    EXPECT_EQ(pilot->AIstate, AIState::Attacking);
    EXPECT_TRUE(Flight(pilot)->FollowTarget);
  }
}

// One placement of the player and what a single frame must make of it: faced is isAttacking(),
// boosted is a move speed above the one before the frame, fired is exactly one shot.
struct ShotCase {
  const char* what;
  Vector3 offset;  // from the pilot, which faces +z
  AIState state;
  bool faced, boosted, fired;
};

TEST_F(AIControllerTest, ATaggedObjectIsChasedBeyondRangeFacedInFrontAndBrokenAwayFromUpClose) {
  // The diagonal offsets change the angle and keep the distance near 200: {141, 0, 141} has a
  // cosine of 0.71 to the pilot's forward and {188, 0, 68} one of 0.34, so the limit for being in
  // front lies between them.
  const ShotCase cases[] = {
      {"beyond attack range", {0, 0, 400}, AIState::Patrol, false, true, false},
      {"in range ahead", {0, 0, 200}, AIState::Patrol, true, false, true},
      {"in range 45 degrees off", {141, 0, 141}, AIState::Patrol, true, false, true},
      {"in range 70 degrees off", {188, 0, 68}, AIState::Patrol, false, false, false},
      {"in range behind", {0, 0, -200}, AIState::Patrol, false, false, false},
      // Fires and breaks away in the same call.
      {"closer than a third of the range", {0, 0, 90}, AIState::TurnPosition, false, false, true},
  };
  for (const ShotCase& c : cases) {
    engine::World::Get().Clear();
    AIController* pilot = Pilot({0, 500, 0});
    pilot->TimeToLock = 1000;  // shots only, no lock
    pilot->AttackRate = 100;   // every chance taken
    game::WeaponController* weapons = Arm(&pilot->gameObject());
    Player(Vector3{0, 500, 0} + c.offset);
    Start(pilot);
    // Read after Start but before the first frame, since that frame may already raise the speed.
    const float cruise = Flight(pilot)->moveSpeed();
    Frames(1, 1.0f / 60);
    EXPECT_EQ(pilot->AIstate, c.state) << c.what;
    EXPECT_EQ(pilot->isAttacking(), c.faced) << c.what;
    EXPECT_EQ(Flight(pilot)->moveSpeed() > cruise, c.boosted) << c.what;
    EXPECT_EQ(TotalShots(weapons), c.fired ? 1 : 0) << c.what;
  }
}

// The bounds fit a draw from 0 to 99 that fires at or below the rate: -1 never does, 99 always
// does, and 80 does for 81 values in 100, the middle of the band 0.76 to 0.86. Arm's launchers
// have no delay between shots and ample ammunition, so the draw alone decides.
TEST_F(AIControllerTest, AttackRateIsTheChanceOfAShotEachTimeATargetIsInFront) {
  struct RateCase {
    int rate;
    double low, high;  // share of frames with a shot
  };
  for (const RateCase c : {RateCase{-1, 0, 0}, RateCase{80, 0.76, 0.86}, RateCase{99, 1, 1}}) {
    engine::World::Get().Clear();
    AIController* pilot = Pilot({0, 500, 0});
    pilot->TimeToLock = 1000;
    pilot->AttackRate = c.rate;
    game::WeaponController* weapons = Arm(&pilot->gameObject());
    Player({0, 500, 200});
    Start(pilot);
    Frames(1200, 1.0f / 60);
    const double share = TotalShots(weapons) / 1200.0;
    EXPECT_GE(share, c.low) << c.rate;
    EXPECT_LE(share, c.high) << c.rate;
  }
}

TEST_F(AIControllerTest, TheLauncherIsDrawnAmongTheJetsOwnAndOnlyThatOneFires) {
  AIController* pilot = Pilot();
  pilot->TimeToLock = 1000;
  pilot->AttackRate = 100;
  game::WeaponController* weapons = Arm(&pilot->gameObject(), 3);
  // Being in range keeps the draws going, and being behind keeps every launcher silent, so the
  // shot count must still be zero after 120 frames.
  engine::GameObject* player = Player({0, 500, -200});  // in range, behind: a new draw each frame
  Start(pilot);
  std::set<int> drawn;
  for (int i = 0; i < 120; ++i) {
    Frames(1, 1.0f / 60);
    drawn.insert(pilot->WeaponSelected);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(TotalShots(weapons), 0);

  player->transform().SetPosition({0, 500, 200});
  // Read before the player's first frames in front: from then on the choice must hold. With
  // launcher 1 selected, the 30 frames give {0, 30, 0}.
  const int selected = pilot->WeaponSelected;
  Frames(30, 1.0f / 60);
  std::vector<int> expected(3, 0);
  expected[selected] = 30;
  EXPECT_EQ(Shots(weapons), expected);
}

TEST_F(AIControllerTest, ALockedTargetThatIsDestroyedSendsThePilotBackToPatrol) {
  AIController* pilot = Pilot();
  engine::GameObject* player = Player({0, 500, 200});
  Start(pilot);
  ASSERT_TRUE(Until([&] { return pilot->AIstate == AIState::Attacking; }, 2));
  // The state has only just changed, so one more frame is run before the steering point is
  // compared.
  Frames(1, 1.0f / 60);
  EXPECT_EQ(Flight(pilot)->PositionTarget, player->transform().position()) << "it steers at the target";
  engine::Destroy(player);
  Frames(2, 1.0f / 60);
  EXPECT_EQ(pilot->AIstate, AIState::Patrol);
  // A frame lasts 0.017 s, so the tolerance of 0.02 accepts a change in the last frame or the one
  // before it, but none older.
  EXPECT_NEAR(pilot->stateTime(), engine::Time::time(), 0.02);
}

// The seconds run from the lock to the breakaway; facedFirst tells whether the player was in front
// until the lock.
struct OutOfFrontCase {
  bool facedFirst;
  float seconds;
};

TEST_F(AIControllerTest, ATargetInRangeButNotInFrontForTooLongMakesThePilotBreakAway) {
  for (const OutOfFrontCase c : {OutOfFrontCase{true, 5}, OutOfFrontCase{false, 7}}) {
    engine::World::Get().Clear();
    AIController* pilot = Pilot();
    engine::GameObject* player = Player({0, 500, c.facedFirst ? 200.0f : -200.0f});
    Start(pilot);
    ASSERT_TRUE(Until([&] { return pilot->AIstate == AIState::Attacking; }, 2));
    const double locked = engine::Time::time();
    // Changes nothing when the player began behind, so the two cases differ only in what came
    // before the lock.
    player->transform().SetPosition({0, 500, -200});  // behind, in range
    ASSERT_TRUE(Until([&] { return pilot->AIstate == AIState::TurnPosition; }, 10)) << c.seconds;
    EXPECT_NEAR(engine::Time::time() - locked, c.seconds, 0.03) << "faced first: " << c.facedFirst;
  }
}

TEST_F(AIControllerTest, StrayingBeyondFlyDistanceSendsThePilotToTheCentreUntilItIsWithinReach) {
  Center({0, 500, 0});
  AIController* pilot = Pilot({0, 500, 1100});
  // Only 200 ahead of the pilot, a target it could lock on to, yet straying must win and leave
  // Target empty. The reach lies between 990, where patrol resumes, and the starting 1100.
  Player({0, 500, 1300});
  Start(pilot);
  ASSERT_TRUE(Until([&] { return pilot->AIstate == AIState::Idle; }, 2));
  EXPECT_FALSE(pilot->Target);
  EXPECT_EQ(Flight(pilot)->PositionTarget, Vector3(0, 500, 0));
  Frames(30, 1.0f / 60);
  EXPECT_EQ(pilot->AIstate, AIState::Idle) << "still out of reach of the centre";
  pilot->transform().SetPosition({0, 500, 990});
  Frames(1, 1.0f / 60);
  EXPECT_EQ(pilot->AIstate, AIState::Patrol);
}

TEST_F(AIControllerTest, BreakingAwayRunsThePointAheadAndUpByTheSpeedEachFrameThenAttacksAgain) {
  AIController* pilot = Pilot({0, 500, 0}, 90);  // facing +x
  pilot->TimeToLock = 1000;
  engine::GameObject* player = Player({90, 500, 0});
  Start(pilot);
  Frames(1, 1.0f / 60);
  ASSERT_EQ(pilot->AIstate, AIState::TurnPosition);
  // At 90 the player was close enough to cause the breakaway; far off, it cannot cause another
  // when the turn ends.
  player->transform().SetPosition({5000, 500, 0});
  const double broke = engine::Time::time();
  game::FlightSystem* f = Flight(pilot);
  const Vector3 d = pilot->turnDirection();
  // The 1 in the x line is the pilot's forward, +x at a yaw of 90. The climb is half of Speed and
  // takes nothing from turnDirection.
  for (float dt : {1.0f / 60, 1.0f / 20}) {  // per frame, whatever the frame time
    const Vector3 before = f->PositionTarget;
    Frames(1, dt);
    EXPECT_NEAR(f->PositionTarget.x, before.x + (1 + d.x) * f->Speed, 1e-2) << dt;
    EXPECT_NEAR(f->PositionTarget.z, before.z + d.z * f->Speed, 1e-2) << dt;
    EXPECT_NEAR(f->PositionTarget.y, before.y + f->Speed * 0.5f, 1e-2) << dt;
  }
  ASSERT_TRUE(Until([&] { return pilot->AIstate != AIState::TurnPosition; }, 8));
  EXPECT_EQ(pilot->AIstate, AIState::Attacking);
  EXPECT_NEAR(engine::Time::time() - broke, 7, 0.03);
}

TEST_F(AIControllerTest, TheCentresFloorLiftsThePointWhilePatrollingButNotWhileAttacking) {
  for (bool fixedFloor : {true, false}) {
    engine::World::Get().Clear();
    Center({0, 400, 0}, fixedFloor);
    AIController* pilot = Pilot({0, 500, 0});
    pilot->TimeToLock = 1;
    // Below the centre's height of 400, so the lift shows: the point's y becomes 400 with a fixed
    // floor and stays 100 without one.
    Flight(pilot)->PositionTarget = {0, 100, 900};
    // Also below the floor, at 200, so that chasing it proves the floor is ignored. The lock takes
    // a second, which leaves the first frame to patrol.
    engine::GameObject* player = Player({0, 200, -250});
    Start(pilot);
    Frames(1, 1.0f / 60);
    EXPECT_EQ(Flight(pilot)->PositionTarget.y, fixedFloor ? 400 : 100) << fixedFloor;
    ASSERT_TRUE(Until([&] { return pilot->AIstate == AIState::Attacking; }, 3));
    Frames(1, 1.0f / 60);
    EXPECT_EQ(Flight(pilot)->PositionTarget, player->transform().position()) << "the chase goes below the floor";
  }
}

}  // namespace
