/*
 * Checks what destroying a ground target does to the level, how a wall sends the player's jet to a
 * reset point, and when a trigger volume removes itself. Target tests fire real shots or set the
 * health to 0, then read the enemies left, the coins and the explosions. Wall tests build a small
 * arena and either call the collision handler directly or let the jet fly into the wall. Tests
 * that loop over cases clear the world after each one, so nothing carries over into the next.
 */
#include "game/combat/Target.h"

#include <set>

#include "CombatFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/combat/TriggerEntering.h"
#include "game/combat/wallscollisionManger.h"
#include "game/flight/FlightSystem.h"
#include "game/level/LevelManager.h"

namespace {

using combattest::Vector3;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;

class TargetTest : public combattest::World {
 protected:
  // The target stands 20 ahead of the origin, in the path of shots fired along +z, and is already
  // started when returned.
  game::Target* GroundTarget(float health = 500, bool isPlayer = false) {
    GameObject* g = Box("Tank", "Targets", {0, 0, 20}, {6, 4, 8});
    auto* t = g->AddComponent<game::Target>();
    t->health = health;
    t->IsPlayer = isPlayer;
    GameObject* blast = Make("Blast");
    t->Explosion.prototype = blast;
    Enter(g);
    Start();
    return t;
  }
};

TEST_F(TargetTest, OneBulletDestroysATargetOfAnyHealthAndOthersDoNot) {
  // The tag decides, not the health or the Explosive flag: a plain bullet kills at 500 health, and
  // an explosive missile does not.
  struct Case {
    const char* tag;
    bool explosive;
    bool destroyed;
  } cases[] = {
      {"Bullet", false, true},
      {"Bullet", true, true},    // the player's missile carries the tag too
      {"Missile", true, false},  // an enemy's missile exploding on it does nothing
  };
  for (const Case& c : cases) {
    Level level = LevelSlots(5);
    game::Target* target = GroundTarget(500);
    Ref<GameObject> ref = &target->gameObject();
    game::Damage* shot = Shot({0, 0, 0}, {0, 0, 300}, c.tag);
    shot->Explosive = c.explosive;
    // A shot covers 300 * 0.02 = 6 units a frame, so it reaches the target within the first four
    // frames.
    Frames(20);
    EXPECT_EQ(!ref, c.destroyed) << c.tag;
    EXPECT_EQ(level.left->myenemiesleft, c.destroyed ? 4 : 5) << c.tag;
    engine::World::Get().Clear();
  }
}

TEST_F(TargetTest, TwoBulletsInOneFrameMakeOneKillAndOneExplosion) {
  Level level = LevelSlots(5);
  int coins = Coins();
  game::Target* target = GroundTarget();
  target->gameObject().SetTag("Untagged");  // so the explosion copies can be counted by tag
  target->Explosion.prototype->SetTag("Blast");
  // Both bullets start at the same z with the same speed, so they arrive together, and the second
  // must not count as another kill.
  Shot({-1, 0, 0}, {0, 0, 300});
  Shot({1, 0, 0}, {0, 0, 300});
  Frames(5);
  EXPECT_EQ(level.left->myenemiesleft, 4);
  EXPECT_EQ(level.stats->KillEnemyCount, 1);
  EXPECT_EQ(engine::World::Get().FindGameObjectsWithTag("Blast").size(), 1u);
  // The next test shows a kill paying at least 100, so two rewards would come to 200 or more.
  EXPECT_LT(Coins() - coins, 200) << "one reward";
}

TEST_F(TargetTest, ATargetStandingForThePlayerLosesTheLevelAndStillPays) {
  Level level = LevelSlots(5);
  int coins = Coins();
  GroundTarget(100, true);
  Shot({0, 0, 0}, {0, 0, 300});
  Frames(5);
  EXPECT_TRUE(level.manager->isOver);
  // The loss ends the level without counting as an enemy killed.
  EXPECT_EQ(level.left->myenemiesleft, 5);
  EXPECT_GE(Coins() - coins, 100);
}

TEST_F(TargetTest, ItsBlastSoundPlaysAndWithoutOneTheRestStillHappens) {
  engine::Audio::Init(engine::Audio::Mode::Null);
  for (bool withSound : {true, false}) {
    game::Target* target = GroundTarget();
    engine::AudioSource* source = nullptr;
    if (withSound) {
      // The source sits on an object of its own, so it does not go away with the target.
      GameObject* speaker = Make("Speaker");
      source = speaker->AddComponent<engine::AudioSource>();
      source->clip = engine::AssetRef("sound", "sounds/explosion_small.ogg");
      source->playOnAwake = false;
      Enter(speaker);
      target->BlastSound = source;
    }
    Ref<GameObject> ref = &target->gameObject();
    // No shot is needed: the target notices by itself in the next frame that its health is gone.
    target->health = 0;
    Frames(1);
    // Death must be read now, while the target still exists; within the next 10 frames it is
    // removed.
    EXPECT_TRUE(target->Death);
    if (source) EXPECT_TRUE(source->isPlaying());
    Frames(10);
    EXPECT_FALSE(ref) << "removed either way";
    engine::World::Get().Clear();
  }
  engine::Audio::Shutdown();
}

class WallTest : public combattest::World {
 protected:
  // A jet the level setup knows as the player's, and a wall with `points` reset points.
  void SetUpArena(int points) {
    GameObject* lm = Make("LevelManager");
    auto* manager = lm->AddComponent<game::LevelManager>();
    jet = Box("Jet", "Player", {0, 0, 0}, {4, 4, 4}, true);
    flight = jet->AddComponent<game::FlightSystem>();
    manager->Player = jet;
    wallObj = Box("Wall", "Untagged", {0, 0, 50}, {200, 200, 2});
    wall = wallObj->AddComponent<game::wallscollisionManger>();
    for (int i = 0; i < points; ++i) {
      GameObject* p = Make("Reset" + std::to_string(i));
      // Each point's x is 100 times its index, so a test can tell from the jet's position which
      // point was used. The yaws differ too: 45, 135, 225 and so on.
      p->transform().SetPosition({100.0f * i, 300, 0});
      p->transform().SetRotation(Quaternion::Euler(0, 90.0f * i + 45, 0));
      Enter(p);
      wall->resetPos.emplace_back(p);
    }
    Enter(jet);
    Enter(wallObj);
    // The manager's object is not entered into the world, so the shared instance is set by hand,
    // before anything starts.
    game::LevelManager::_instance = manager;
    Start();
  }
  // Calls the handler without physics, so the reset can be checked at once and repeated many
  // times.
  void Touch() {
    engine::Collision c;
    c.gameObject = jet;
    wall->OnCollisionEnter(c);
  }
  GameObject* jet = nullptr;
  GameObject* wallObj = nullptr;
  game::FlightSystem* flight = nullptr;
  game::wallscollisionManger* wall = nullptr;
};

TEST_F(WallTest, TheLastResetPointIsNeverUsed) {
  struct Case {
    int points;
    // With n points the indices 0 to n - 2 are used, so 4 points give 0, 1 and 2. A single point
    // is the exception: index 0 is still used.
    std::set<int> used;
  } cases[] = {{1, {0}}, {2, {0}}, {3, {0, 1}}, {4, {0, 1, 2}}};
  for (const Case& c : cases) {
    SetUpArena(c.points);
    std::set<int> used;
    // Many touches give each allowed point ample chance to turn up, since the sets must match
    // exactly.
    for (int i = 0; i < 200; ++i) {
      Touch();
      // Adding 0.5 rounds to the nearest index: x = 200 gives 2.5, cut to 2.
      used.insert(static_cast<int>(jet->transform().position().x / 100.0f + 0.5f));
    }
    EXPECT_EQ(used, c.used) << c.points << " points";
    engine::World::Get().Clear();
  }
}

TEST_F(WallTest, TheJetFacesTheResetPointsWayAndSteersOnFromThere) {
  SetUpArena(2);
  // With two points only index 0 is ever chosen, so the expected place and heading are known.
  Quaternion q = wall->resetPos[0]->transform().rotation();
  Touch();
  EXPECT_EQ(jet->transform().position(), Vector3(0, 300, 0));
  // The commanded attitude has to be reset along with the transform, or the flight system would
  // steer back to the old heading.
  EXPECT_TRUE(Quaternion::Angle(flight->commandedAttitude(), q) < 0.01f);
  Frames(20);
  // Flying on, it keeps the new heading instead of turning back to the old one.
  EXPECT_LT(Quaternion::Angle(jet->transform().rotation(), q), 1.0f);
}

TEST_F(WallTest, FlyingIntoTheWallPutsTheJetBackAndAWallWithoutPointsDoesNothing) {
  for (int points : {2, 0}) {
    SetUpArena(points);
    flight->Speed = 100;
    Frames(40);
    // The reset points are at height 300 and the jet starts at 0, so its height alone tells
    // whether it was put back.
    if (points)
      EXPECT_GT(jet->transform().position().y, 250.0f) << "reset";
    else
      EXPECT_LT(jet->transform().position().y, 1.0f) << "left where it is";
    engine::World::Get().Clear();
  }
}

TEST_F(WallTest, OnlyThePlayersJetIsReset) {
  SetUpArena(2);
  // The level manager still holds this jet as its Player; changing the tag alone is enough to stop
  // the reset.
  jet->SetTag("Enemy");
  Touch();
  EXPECT_EQ(jet->transform().position(), Vector3(0, 0, 0));
}

TEST_F(TargetTest, ATriggerVolumeRemovesItselfAfterItsLifetime) {
  GameObject* g = Box("Volume", "Untagged", {0, 0, 0});
  g->GetComponent<engine::BoxCollider>()->isTrigger = true;
  g->AddComponent<game::TriggerEntering>()->Tag = "Player";
  Ref<GameObject> ref = g;
  Enter(g);
  // The test sets no lifetime, so the default applies: it ends between 1.98 s and 102 * 0.02 =
  // 2.04 s.
  Frames(99);  // 1.98 s
  EXPECT_TRUE(ref);
  Frames(3);
  EXPECT_FALSE(ref);
}

}  // namespace
