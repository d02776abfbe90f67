/*
 * Checks how bullets and missiles set their velocity, when they end, and how a missile gains,
 * follows and loses a target. Targets are bare tagged objects placed straight into the world,
 * while a missile is built, entered and started by one helper, so later changes to its fields act
 * on a running missile. A frame lasts 0.02 s, and the expected speeds, frame counts and times all
 * follow from that. An explosion is recognised by a tagged copy of the damage dealer's effect.
 */
#include "game/combat/MoverMissile.h"

#include "CombatFixture.h"
#include "game/combat/MoverBullet.h"

namespace {

using combattest::Vector3;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;

class MoverTest : public combattest::World {
 protected:
  // A missile at the origin flying along +z, with a damage dealer that leaves a marker effect.
  game::MoverMissile* Missile(bool seeker = false, GameObject* target = nullptr) {
    GameObject* g = Make("Missile");
    g->SetTag("Missile");
    g->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    g->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* m = g->AddComponent<game::MoverMissile>();
    m->Seeker = seeker;
    m->Target = target;
    m->TargetTag = {"Enemy", "Targets"};
    m->Speed = m->SpeedMax = 5000;  // 100 units/s
    // Without noise the flight path is exact; the noise test sets its own.
    m->Noise = {};
    auto* dealer = g->AddComponent<game::Damage>();
    GameObject* boom = Make("Boom");
    boom->SetTag("Boom");
    // The prototype is not entered into the world, so the tag search in WentOff finds only copies
    // made when the missile goes off.
    dealer->Effect.prototype = boom;
    Enter(g);
    Start();
    return m;
  }
  static GameObject* Mark(const char* tag, Vector3 at) {
    GameObject* g = engine::World::Get().CreateObject(tag);
    g->SetTag(tag);
    g->transform().SetPosition(at);
    return g;
  }
  static bool WentOff() { return !engine::World::Get().FindGameObjectsWithTag("Boom").empty(); }
};

TEST_F(MoverTest, ABulletFliesAlongItsNoseAndItsSpeedGrowsPastTheCapByAtMostAStep) {
  GameObject* g = Make("Bullet");
  // A yaw of 90 degrees turns the nose from +z to +x, which is why the speed is read from
  // velocity().x.
  g->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto* body = g->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  auto* b = g->AddComponent<game::MoverBullet>();
  b->Lifetime = 10;
  b->Speed = 300;
  b->SpeedMax = 301;
  // The cap is compared before the step is added: 300.6 is still below 301, so it grows to 301.2,
  // and the third frame adds nothing.
  b->SpeedMult = 30;  // 0.6 a step
  Enter(g);
  Frames(3);
  EXPECT_NEAR(body->velocity().x, 301.2f, 1e-3f);
  EXPECT_NEAR(b->Speed, 301.2f, 1e-3f) << "300 -> 300.6 -> 301.2, then no more";
}

TEST_F(MoverTest, ABulletWithNoLifetimeIsGoneAtTheEndOfItsFirstFrame) {
  GameObject* g = Make("Bullet");
  g->AddComponent<game::MoverBullet>();
  // The Ref turns empty when the object is destroyed, so it can be tested afterwards where a raw
  // pointer could not.
  Ref<GameObject> ref = g;
  Enter(g);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(MoverTest, AMissileVelocityIsSpeedPerStepPlusNoise) {
  game::MoverMissile* m = Missile();
  m->Noise = {20, 0, 0};
  auto* body = m->GetComponent<engine::Rigidbody>();
  // One step gives 5000 * 0.02 = 100 along the nose, and the noise adds at most 20 either way on x
  // alone.
  FixedStep(*m);
  Vector3 v = body->velocity();
  EXPECT_NEAR(v.z, 100.0f, 1e-3f);
  EXPECT_LE(std::abs(v.x), 20.0f);
  EXPECT_EQ(v.y, 0.0f);
}

TEST_F(MoverTest, AnUnguidedMissileFliesStraightUntilItsEndOfLife) {
  game::MoverMissile* m = Missile();
  m->LifeTime = 1.0f;
  Mark("Enemy", {30, 0, 20});  // off to the side: not a seeker, never looked for
  Ref<GameObject> ref = &m->gameObject();
  Frames(24);  // 0.48 s
  EXPECT_FALSE(WentOff());
  EXPECT_NEAR(m->transform().position().x, 0.0f, 1e-3f);
  // The missile goes off at 1.0 - 0.5 = 0.5 s, between frame 24 (0.48 s) and frame 26 (0.52 s).
  Frames(2);
  EXPECT_TRUE(WentOff()) << "half a second before its life ends";
  EXPECT_FALSE(ref);
}

TEST_F(MoverTest, AShortLivedMissileGoesOffFromItsFirstFrame) {
  game::MoverMissile* m = Missile();
  m->LifeTime = 0.4f;
  // The helper has already started the missile, so Start is run again by hand with the new
  // LifeTime. The moment to go off, 0.4 - 0.5 = -0.1 s, is then already past.
  m->Start();
  Frames(1);
  EXPECT_TRUE(WentOff());
}

TEST_F(MoverTest, HomingTurnsTowardsTheTargetAndDropsItOnceItLeavesTheCone) {
  GameObject* enemy = Mark("Enemy", {20, 0, 60});
  game::MoverMissile* m = Missile(false, enemy);
  Frames(5);
  ASSERT_TRUE(m->Target);
  // Facing the enemy fully would give x = 20 / 63.2, about 0.32, so 0.05 only asks for a turn that
  // has begun.
  EXPECT_GT(m->transform().forward().x, 0.05f) << "turning towards it";
  enemy->transform().SetPosition({0, 0, -50});  // now behind
  Frames(1);
  EXPECT_FALSE(m->Target);
  Frames(60);
  EXPECT_FALSE(m->Target) << "not a seeker: it never finds it again";
}

TEST_F(MoverTest, ASeekerWaitsItsFramesThenTakesTheNearestOverAllTags) {
  Mark("Enemy", {0, 0, 50});
  GameObject* nearTarget = Mark("Targets", {5, 0, 30});
  Mark("Enemy", {0, 0, -20});  // nearer, but behind
  game::MoverMissile* m = Missile(true);
  // At rest the missile keeps its distances: 50 and about 30.4 ahead, and 20 behind, which the
  // cone rules out.
  m->Speed = m->SpeedMax = 0;
  m->DurationLock = 3;
  // The search starts once the counter exceeds DurationLock: frame 4 still finds 3 and counts to
  // 4, and frame 5 finds 4 and searches.
  Frames(4);  // timetorock 1..4: still counting
  EXPECT_FALSE(m->Target);
  EXPECT_EQ(m->timetorock, 4);
  Frames(1);
  EXPECT_EQ(m->Target.get(), nearTarget);
  EXPECT_TRUE(m->locked);
}

TEST_F(MoverTest, ASeekerWhoseTargetLeftTheConeSearchesAgainNextFrame) {
  GameObject* first = Mark("Enemy", {0, 0, 40});
  game::MoverMissile* m = Missile(true);
  m->Speed = m->SpeedMax = 0;
  // With 0 the first frame only counts to 1 and the second searches.
  m->DurationLock = 0;
  Frames(2);
  ASSERT_EQ(m->Target.get(), first) << "found by its own search";
  first->transform().SetPosition({0, 0, -40});
  GameObject* second = Mark("Enemy", {0, 0, 60});
  Frames(1);
  EXPECT_FALSE(m->Target) << "dropped after the turn; the search waits for the next frame";
  EXPECT_FALSE(m->locked);
  int counted = m->timetorock;
  // The counter is already past DurationLock, so a new search needs no second wait.
  Frames(1);
  EXPECT_EQ(m->Target.get(), second);
  EXPECT_EQ(m->timetorock, counted) << "the frame counter is not reset";
}

TEST_F(MoverTest, ADestroyedTargetCountsAsNone) {
  GameObject* enemy = Mark("Enemy", {0, 0, 40});
  game::MoverMissile* m = Missile(false, enemy);
  engine::Destroy(enemy);
  Frames(1);
  EXPECT_FALSE(m->Target);
  Frames(2);
  EXPECT_NEAR(m->transform().forward().z, 1.0f, 1e-4f);
}

}  // namespace
