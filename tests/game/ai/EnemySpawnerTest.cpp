/*
 * Runs an EnemySpawner frame by frame and counts the objects that carry its tag, since that count
 * is what the spawner tops up. Spawner() builds one with detached prototypes as its templates and
 * enters it into the world; the tests then set its count, wait and tag before they run the first
 * frame. The rest covers an empty template list, a disabled spawner, the spawn point template
 * loaded from scene text, and a marker whose mesh is hidden in play.
 */
#include "game/ai/EnemySpawner.h"

#include <cmath>
#include <set>

#include "AIFixture.h"
#include "engine/core/Content.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/Spawner.h"

namespace {

using aitest::Vector3;
using game::EnemySpawner;

class EnemySpawnerTest : public aitest::Fight {
 protected:
  EnemySpawner* Spawner(Vector3 position, int templates = 1) {
    engine::GameObject* g = Placed("Spawner", position);
    auto* spawner = g->AddComponent<EnemySpawner>();
    for (int i = 0; i < templates; ++i) {
      engine::TemplateRef t;
      // Each prototype has a name of its own, Kind0, Kind1 and so on, so a test can tell from a
      // copy's name which template it was drawn from.
      t.prototype = engine::World::Get().NewDetached("Kind" + std::to_string(i));
      spawner->Objectman.push_back(t);
    }
    Enter(g);
    return spawner;
  }
  static int Tagged(const char* tag) { return static_cast<int>(engine::FindGameObjectsWithTag(tag).size()); }
};

TEST_F(EnemySpawnerTest, TopsUpTheTaggedCountWithSpawnsMoreThanTimeSpawnApart) {
  Enter(Placed("AlreadyThere", {0, 0, 0}, 0, "Enemy"));  // every tagged object counts
  EnemySpawner* spawner = Spawner({100, 50, 100});
  spawner->enemyCount = 3;
  spawner->timeSpawn = 1;
  std::vector<double> spawnedAt;
  // Six simulated seconds leave time for more than two spawns, so exactly two shows the limit at
  // work: a count of 3 less the object already there.
  for (int i = 0; i < 6 * 60; ++i) {
    const int before = Tagged("Enemy");
    Frames(1, 1.0f / 60);
    if (Tagged("Enemy") > before) spawnedAt.push_back(engine::Time::time());
  }
  ASSERT_EQ(spawnedAt.size(), 2u);
  EXPECT_GT(spawnedAt[0], 1.0);
  EXPECT_GT(spawnedAt[1] - spawnedAt[0], 1.0);
  // The slack of 0.05 s is three frames of 1/60 s.
  EXPECT_LT(spawnedAt[1] - spawnedAt[0], 1.05);

  engine::Destroy(engine::FindGameObjectsWithTag("Enemy").front());
  // The window of 0.1 s is far shorter than timeSpawn, so a spawner that began its wait anew when
  // room appeared would fail here.
  EXPECT_TRUE(Until([] { return Tagged("Enemy") == 3; }, 0.1f)) << "room again: the wait since the last spawn is over";
}

TEST_F(EnemySpawnerTest, CopiesAppearAtWholeOffsetsInTheSquareAtTheSpawnersHeightFacingAhead) {
  EnemySpawner* spawner = Spawner({100, 50, 100}, 3);
  // With no wait and a count of 1000 the run yields over 500 copies, enough draws for all 20 whole
  // x offsets to turn up.
  spawner->enemyCount = 1000;
  spawner->timeSpawn = 0;
  spawner->Tag = "Wave";
  Frames(600, 1.0f / 60);
  const auto copies = engine::FindGameObjectsWithTag("Wave");
  ASSERT_GT(copies.size(), 500u);
  std::set<float> xs;
  std::set<std::string> kinds;
  for (engine::GameObject* c : copies) {
    const Vector3 offset = c->transform().position() - Vector3{100, 50, 100};
    EXPECT_EQ(offset.y, 0);
    EXPECT_EQ(offset.x, std::floor(offset.x));
    EXPECT_GE(offset.x, -10);
    EXPECT_LE(offset.x, 9);
    EXPECT_GE(offset.z, -10);
    EXPECT_LE(offset.z, 9);
    EXPECT_EQ(c->transform().rotation(), aitest::Quaternion::identity());
    xs.insert(offset.x);
    kinds.insert(c->name());
  }
  EXPECT_EQ(xs.size(), 20u) << "every whole offset from -10 to 9";
  EXPECT_EQ(kinds.size(), 3u) << "each template is drawn";
}

TEST_F(EnemySpawnerTest, AnEmptyTemplateListSpawnsNothingAndSaysSoOnce) {
  EnemySpawner* spawner = Spawner({0, 0, 0}, 0);
  spawner->gameObject().SetName("EmptySpawner");
  spawner->timeSpawn = 0;
  testing::internal::CaptureStderr();
  Frames(120, 1.0f / 60);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Tagged("Enemy"), 0);
  const std::string line = "/EmptySpawner: EnemySpawner: Objectman has no template to spawn";
  const auto first = log.find(line);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "one line, not one a frame";
}

TEST_F(EnemySpawnerTest, ASwitchedOffSpawnerSpawnsNothing) {
  EnemySpawner* spawner = Spawner({0, 0, 0});
  spawner->Enabled = false;
  Frames(300, 1.0f / 60);
  EXPECT_EQ(Tagged("Enemy"), 0);
}

TEST_F(EnemySpawnerTest, TheShippedSpawnPointSendsHuntingJetsUpToItsCount) {
  engine::Content::LoadSceneText(R"({"objects": [{"name": "Level", "children": [
      {"name": "Centre", "position": [0, 400, 0], "components": [{"type": "BattleCenter"}]},
      {"template": "EnemySpawnPoint", "position": [0, 380, 600], "override": {"EnemySpawner": {"timeSpawn": 1}}}]}]})",
                                 "spawn.json");
  Player({0, 400, -300});
  Seconds(12);
  const auto jets = engine::FindGameObjectsWithTag("Enemy");
  // Twelve seconds at a little over one second a spawn would allow about eleven jets, so six shows
  // the count, which the scene text does not override, holding them back.
  ASSERT_EQ(jets.size(), 6u);
  for (engine::GameObject* jet : jets) {
    auto* pilot = jet->GetComponent<game::AIController>();
    ASSERT_TRUE(pilot) << jet->name();
    EXPECT_NE(pilot->AIstate, game::AIState::Patrol) << jet->name() << " has found the player";
    EXPECT_GT(jet->transform().position().y, 300) << jet->name();
  }
}

TEST_F(EnemySpawnerTest, ASpawnPointMarkerHidesItsLookInPlay) {
  engine::GameObject* marker = Placed("Marker", {0, 0, 0});
  auto* look = marker->AddComponent<engine::MeshRenderer>();
  // A component of its own, neither EnemySpawner nor the fixture's Spawner() helper, which the
  // unqualified name would find in this scope.
  marker->AddComponent<game::Spawner>();
  Enter(marker);
  Frames(1);
  EXPECT_FALSE(look->enabled());
  EXPECT_TRUE(marker->activeSelf()) << "only the look goes";
}

}  // namespace
