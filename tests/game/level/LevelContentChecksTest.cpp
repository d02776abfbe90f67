// The combat scene's content traps, each shown on the smallest scene that has it.
#include "game/level/LevelContentChecks.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/ai/EnemySpawner.h"
#include "game/combat/DamageManager.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/MoverMissile.h"
#include "game/combat/Target.h"
#include "game/combat/wallscollisionManger.h"
#include "game/level/EnemyLeft.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayAnimatins.h"
#include "game/level/ScoreScript.h"
#include "game/level/Timers.h"

namespace {

using engine::GameObject;
using engine::World;

class LevelContentChecksTest : public testing::Test {
 protected:
  // The world is one shared object, so whatever a test leaves in it would still be there for the
  // next one.
  void TearDown() override { World::Get().Clear(); }
  static GameObject* Make(const char* name, GameObject* parent = nullptr) { return World::Get().CreateObject(name, parent); }
  // The validator appends to the list it is given; starting from a fresh list each time means an
  // empty result stands for an accepted object.
  static std::vector<std::string> Check(GameObject& g) {
    std::vector<std::string> errors;
    game::ValidateLevelContent(g, errors);
    return errors;
  }
  // Matching on a part of the message lets a test look for one error while others are present.
  static bool Says(const std::vector<std::string>& errors, const std::string& part) {
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LevelContentChecksTest, ShotsSlowerThanACruisingJetAreRefused) {
  struct Case {
    float bullet, missile;
    bool refused;
  };
  // A missile's speed counts per physics step: 80 flies 1.6 units a second.
  for (Case c : {Case{80, 7500, true}, Case{600, 80, true}, Case{600, 7500, false}}) {
    // Each pass makes a new shot carrying both movers. In the first case only the bullet is too
    // slow, in the second only the missile, so each limit is shown to refuse by itself.
    GameObject* shot = Make("Shot");
    shot->AddComponent<game::MoverBullet>()->Speed = c.bullet;
    shot->AddComponent<game::MoverMissile>()->Speed = c.missile;
    EXPECT_EQ(!Check(*shot).empty(), c.refused) << c.bullet << " " << c.missile;
  }
}

TEST_F(LevelContentChecksTest, AWallTaggedAsSceneryIsRefused) {
  GameObject* wall = Make("Wall");
  wall->AddComponent<game::wallscollisionManger>();
  wall->SetTag("Boundary");
  EXPECT_TRUE(Check(*wall).empty());
  // Only the tag changes between the two checks, so the refusal comes from the tag and not from
  // the component.
  wall->SetTag("Scene");
  EXPECT_TRUE(Says(Check(*wall), "tagged \"Scene\""));
}

TEST_F(LevelContentChecksTest, ShortPopUpAndAnimationListsAreRefused) {
  GameObject* hud = Make("Hud");
  auto* anims = hud->AddComponent<game::PlayAnimatins>();
  auto* score = hud->AddComponent<game::ScoreScript>();
  // The pop-up list stays empty here, so one check has to report both lists; the first error must
  // not end it.
  anims->UI.resize(9);
  auto errors = Check(*hud);
  EXPECT_TRUE(Says(errors, "PlayAnimatins.UI: 9 entries"));
  EXPECT_TRUE(Says(errors, "ScoreScript.scoreobjects"));
  anims->UI.resize(10);
  score->scoreobjects.resize(1);
  EXPECT_TRUE(Check(*hud).empty());
}

// Two levels: the first holds its rules and two targets, the second nothing.
TEST_F(LevelContentChecksTest, LevelGroupsNeedTheirRulesAndAWinThatCanBeReached) {
  GameObject* setup = Make("LevelManager");
  auto* levels = setup->AddComponent<game::LevelManager>();
  GameObject* first = Make("Level01");
  GameObject* second = Make("Level02");
  // The position in this list gives the level its number: index 1 is reported as level 2.
  levels->Levels = {engine::Ref<GameObject>(first), engine::Ref<GameObject>(second)};
  GameObject* rules = Make("Rules", first);
  auto* left = rules->AddComponent<game::EnemyLeft>();
  rules->AddComponent<game::Timers>();
  Make("Truck", first)->AddComponent<game::Target>();
  // A Target and a DamageManager each count as something to destroy, which makes two for the first
  // level.
  Make("Gun", first)->AddComponent<game::DamageManager>();

  left->enterTotalEnimes = 2;
  auto errors = Check(*setup);
  // The message reads front() only when this expectation fails, and then the list holds at least
  // the matching error.
  EXPECT_FALSE(Says(errors, "Level01")) << errors.front();
  EXPECT_TRUE(Says(errors, "level 2 has no EnemyLeft"));
  EXPECT_TRUE(Says(errors, "level 2 has no Timers"));

  left->enterTotalEnimes = 3;
  EXPECT_TRUE(Says(Check(*setup), "EnemyLeft.enterTotalEnimes: 3, but the level holds 2"));
  // A spawner that keeps sending enemies makes any count reachable.
  auto* spawner = Make("Carrier", first)->AddComponent<game::EnemySpawner>();
  // The wanted count is still 3 with two targets placed; a single entry in Objectman is enough to
  // lift the complaint.
  spawner->Objectman.resize(1);
  EXPECT_FALSE(Says(Check(*setup), "enterTotalEnimes"));
}

}  // namespace
