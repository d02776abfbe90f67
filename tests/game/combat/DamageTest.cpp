/*
 * Flies projectiles into boxes, or sets dealers off by hand, and checks who loses hit points and
 * what is left behind. Shot() makes a moving Damage dealer and Enemy() a box with a DamageManager;
 * Frames() steps the world until they meet, while tests that call Active() can read the damage at
 * once. LevelSlots() supplies the counters and the manager that deaths report to. Tests that loop
 * over cases or seeds clear the world after each round, so that nothing left from one can touch
 * the next.
 */
#include "game/combat/Damage.h"

#include "CombatFixture.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/FlightOnHit.h"
#include "game/combat/PlayerDead.h"

namespace {

using combattest::Vector3;
using engine::GameObject;
using engine::Ref;

class DamageTest : public combattest::World {};

TEST_F(DamageTest, ABulletHurtsWhatItTouchesOnceAndIsGone) {
  game::DamageManager* enemy = Enemy({0, 0, 20});
  Ref<GameObject> shot = &Shot({0, 0, 0}, {0, 0, 300})->gameObject();
  Frames(10);
  // Shot() leaves the dealer's damage at its default of 20, which takes the 100 hit points to 80.
  EXPECT_EQ(enemy->HP, 80);
  EXPECT_FALSE(shot) << "going off removes the projectile";
}

TEST_F(DamageTest, KillsPayAndCountOnceHoweverManyHitsArriveInOneFrame) {
  Level level = LevelSlots(10);
  // The coin total is kept in the settings store and not in the level, so only the difference
  // across the fight is meaningful.
  int coins = Coins();
  // Three bullets of 20 use up 60 hit points, so two of the five find the enemy already dead.
  // Their x runs from -1.6 to 1.6, within the box's half width of 2, so each is on course to hit.
  game::DamageManager* enemy = Enemy({0, 0, 20}, 60);
  // Five bullets side by side, all arriving in the same step.
  for (int i = 0; i < 5; ++i) Shot({-1.6f + 0.8f * i, 0, 0}, {0, 0, 300});
  Frames(10);
  EXPECT_EQ(level.left->myenemiesleft, 9);
  EXPECT_EQ(level.stats->KillEnemyCount, 1);
  EXPECT_GE(Coins() - coins, 100) << "one kill's reward";
  // One reward is at least 100 coins, so a kill paid twice would reach 200.
  EXPECT_LT(Coins() - coins, 200);
  (void)enemy;
}

TEST_F(DamageTest, ContactsThatDoNotSetTheDealerOff) {
  struct Case {
    const char* what;
    const char* otherTag;
    bool otherIsShooter;
    bool goesOff;
  } cases[] = {
      {"an ordinary object", "Enemy", false, true},
      {"a particle effect", "Particle", false, false},
      {"a projectile of its own tag", "Bullet", false, false},
      {"the shooter's own body", "Player", true, false},
  };
  for (const Case& c : cases) {
    GameObject* other = Box("Other", c.otherTag, {0, 0, 20});
    auto* dm = other->AddComponent<game::DamageManager>();
    Enter(other);
    Start();
    Ref<GameObject> shot = &Shot({0, 0, 0}, {0, 0, 300}, "Bullet", c.otherIsShooter ? other : nullptr)->gameObject();
    Frames(10);
    // A dealer that goes off removes its projectile, so an empty Ref stands for having gone off.
    EXPECT_EQ(!shot, c.goesOff) << c.what;
    EXPECT_EQ(dm->HP, c.goesOff ? 80 : 100) << c.what;
    engine::World::Get().Clear();
  }
}

TEST_F(DamageTest, TheShootersOtherCollidersCanStillBeHit) {
  GameObject* shooter = Box("Shooter", "Player", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* pod = Box("Pod", "Player", {0, 0, 0});
  pod->transform().SetParent(&shooter->transform(), false);
  pod->transform().SetLocalPosition({0, 0, 20});
  Enter(shooter);
  Start();
  // The shot starts inside the shooter's own box, which it must ignore as its Owner's. The pod is
  // a child with a collider of its own 20 units ahead, and the exemption does not reach it.
  Ref<GameObject> shot = &Shot({0, 0, 0}, {0, 0, 300}, "Bullet", shooter)->gameObject();
  Frames(10);
  EXPECT_FALSE(shot) << "it passes out of the shooter's root collider and hits the pod";
}

TEST_F(DamageTest, AnExplosionHurtsEveryColliderInItsRadiusShooterIncludedAndPushesBodies) {
  GameObject* shooterObj = Box("Shooter", "Player", {0, 0, -5}, {4, 4, 4}, true);
  auto* shooter = shooterObj->AddComponent<game::DamageManager>();
  Enter(shooterObj);
  game::DamageManager* near = Enemy({8, 0, 0});
  game::DamageManager* twoParts = Enemy({-8, 0, 0});
  // A second box on the same object, also within the radius of 20, brings a second lot of 30
  // damage: 100 falls to 40.
  twoParts->gameObject().AddComponent<engine::BoxCollider>()->center = {0, 3, 0};
  game::DamageManager* far = Enemy({0, 0, 40});
  Start();

  game::Damage* missile = Shot({0, 0, 0}, {}, "Missile", shooterObj);
  missile->Explosive = true;
  missile->ExplosionRadius = 20;
  missile->ExplosionForce = 1000;
  // Qualified because a plain Damage would name the derived class here and hide the field of the
  // base.
  missile->DamageBase::Damage = 30;
  missile->Active();
  EXPECT_EQ(near->HP, 70);
  EXPECT_EQ(twoParts->HP, 40) << "once per collider";
  EXPECT_EQ(shooter->HP, 70) << "the shooter is not spared";
  EXPECT_EQ(far->HP, 100);

  // The hit points change within Active(), but the push is checked after a step of the world, once
  // the bodies' velocities have taken it up.
  Frames(1);
  auto* body = near->GetComponent<engine::Rigidbody>();
  EXPECT_GT(body->velocity().x, 0.0f) << "pushed away from the centre";
  EXPECT_GT(body->velocity().y, 0.0f) << "and lifted";
}

TEST_F(DamageTest, ADealerGoesOffOnceEvenWhenTouchAndTimerMeetInAFrame) {
  game::Damage* d = Shot({0, 0, 0}, {});
  GameObject* effect = Make("Spark");
  d->Effect.prototype = effect;
  d->Active();
  d->Active();
  // The shot is tagged Bullet and the Spark prototype is never entered into the scene, so the one
  // Untagged object is the copy. Going off twice would leave two.
  EXPECT_EQ(engine::World::Get().FindGameObjectsWithTag("Untagged").size(), 1u) << "one effect copy";
}

TEST_F(DamageTest, ARandomTimerGoesOffBetweenHalfAndAllOfItsTime) {
  // Fixed seeds make the draws repeatable, while four of them try more than one point of the
  // range.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::Seed(seed);
    game::Damage* d = Shot({0, 0, 0}, {});
    d->TimeActive = 2;
    d->RandomTimeActive = true;
    d->HitedActive = false;
    // The loop watches this Ref because d is no longer valid once the timer has removed the
    // projectile.
    Ref<GameObject> shot = &d->gameObject();
    double start = engine::Time::time();
    // Start ran above; re-run it with the timer authored.
    d->Start();
    while (shot && engine::Time::time() - start < 3) Frames(1);
    // With TimeActive at 2 the wait has to lie between 1 and 2 seconds, plus a little for whole
    // frames. The loop gives up at 3, so a timer that does not fire fails the test instead of
    // hanging it.
    double after = engine::Time::time() - start;
    EXPECT_GE(after, 1.0) << seed;
    EXPECT_LE(after, 2.0 + 0.05) << seed;
    engine::World::Get().Clear();
  }
}

TEST_F(DamageTest, TheLeftBehindTrailStaysWhereItWasAndStopsEmitting) {
  game::Damage* d = Shot({0, 0, 0}, {});
  GameObject* trail = Make("Trail");
  auto* smoke = trail->AddComponent<engine::ParticleSystem>();
  trail->transform().SetParent(&d->transform(), false);
  trail->transform().SetLocalPosition({0, 0, -1});
  // Shot() has already entered the projectile, so the trail added afterwards is entered by itself.
  Enter(trail);
  d->DestroyAfterObject = trail;
  Ref<GameObject> kept = trail;
  d->Active();
  Frames(1);
  ASSERT_TRUE(kept) << "outlives its projectile";
  EXPECT_EQ(trail->parent(), nullptr);
  // The projectile stood at the origin, so the local offset of -1 is also the world position the
  // trail must keep once it has no parent.
  EXPECT_EQ(trail->transform().position(), Vector3(0, 0, -1));
  EXPECT_FLOAT_EQ(smoke->RateOverTime, 0.0f);
}

TEST_F(DamageTest, CrashingHurtsByTagAndTheRunwayNeverDoes) {
  struct Case {
    std::vector<std::string> tags;
    const char* scenery;
    int hp;
  } cases[] = {
      {{"Scene"}, "Scene", 0},
      {{"Scene"}, "Airport", 100},
      {{"Scene", "Airport"}, "Airport", 100},  // listed, and still harmless
      {{"Scene"}, "Untagged", 100},
  };
  for (const Case& c : cases) {
    // The ground's top is at -9 and the jet's underside at -2, so at 50 units a second they meet
    // after 0.14 s.
    GameObject* ground = Box("Ground", c.scenery, {0, -10, 0}, {200, 2, 200});
    Enter(ground);
    GameObject* jetObj = Box("Jet", "Player", {0, 0, 0}, {4, 4, 4}, true);
    // Held as a Ref because a crash may remove the jet; in the harmless cases a missing jet then
    // reads as -1 and fails the check.
    Ref<game::DamageManager> jet = jetObj->AddComponent<game::DamageManager>();
    jetObj->AddComponent<game::FlightOnHit>()->Tag = c.tags;
    Enter(jetObj);
    Start();
    jetObj->GetComponent<engine::Rigidbody>()->SetVelocity({0, -50, 0});
    Frames(15);
    if (c.hp > 0)
      EXPECT_EQ(jet ? jet->HP : -1, c.hp) << c.scenery;
    else
      EXPECT_FALSE(jet) << c.scenery << ": a full-health jet does not survive it";
    engine::World::Get().Clear();
  }
}

TEST_F(DamageTest, ThePlayersDeathLosesTheLevelBeforeTheJetGoesAndLeavesTheCounterAlone) {
  Level level = LevelSlots(3);
  GameObject* jetObj = Box("Jet", "Player", {0, 0, 0}, {4, 4, 4}, true);
  auto* jet = jetObj->AddComponent<game::DamageManager>();
  jet->isPlayer = true;
  jetObj->AddComponent<game::PlayerDead>();
  Enter(jetObj);
  Start();
  Ref<GameObject> ref = jetObj;
  // The message is handled at once, so the lost level can be seen before the frame that removes
  // the jet.
  jetObj->SendMessage("ApplyDamage", game::DamagePackage{120, nullptr});
  EXPECT_TRUE(level.manager->isOver);
  EXPECT_TRUE(level.left->isComp);
  EXPECT_TRUE(ref) << "still there when the game-over flow starts";
  EXPECT_EQ(level.left->myenemiesleft, 3);
  EXPECT_EQ(level.stats->KillEnemyCount, 0);
  Frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
