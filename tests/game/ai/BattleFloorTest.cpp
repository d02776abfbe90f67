// Every level's battle centre keeps its pilots above the hills they roam: its floor
// clears the highest ground of the level's environment within the pilots' reach.
#include <algorithm>
#include <cstdio>

#include "AIFixture.h"
#include "engine/core/Content.h"
#include "engine/render/Terrain.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/EnemySpawner.h"

namespace {

using aitest::Vector3;

constexpr float kClearance = 50.0f;
constexpr float kShippedReach = 1600.0f;  // the longest FlyDistance of the shipped enemy jets

class BattleFloorTest : public aitest::Fight {
 protected:
  static std::vector<engine::GameObject*> Part(const std::string& part) {
    const std::string scenes = std::string(VORNAL_CONTENT_DIR) + "/scenes/";
    return engine::Content::LoadSceneText(R"({"objects": [{"include": ")" + scenes + "gameplay/" + part + R"("}]})",
                                          scenes + "floor-check.json");
  }
  // The environments by band: levels 1-8 fly over the third, 9-16 the second, 17-24 the first.
  static int EnvironmentOf(int level) { return level <= 8 ? 3 : (level <= 16 ? 2 : 1); }

  static float ReachOf(const engine::GameObject& level) {
    float reach = kShippedReach;
    for (auto* pilot : level.GetComponentsInChildren<game::AIController>(true)) reach = std::max(reach, pilot->FlyDistance);
    for (auto* spawner : level.GetComponentsInChildren<game::EnemySpawner>(true))
      for (const engine::TemplateRef& t : spawner->Objectman)
        if (t)
          if (auto* pilot = t.prototype->GetComponentInChildren<game::AIController>(true))
            reach = std::max(reach, pilot->FlyDistance);
    return reach;
  }
  static float HighestGround(const engine::Terrain& terrain, Vector3 centre, float radius) {
    float highest = -1e9f;
    for (float x = -radius; x <= radius; x += 20)
      for (float z = -radius; z <= radius; z += 20)
        if (x * x + z * z <= radius * radius)
          highest = std::max(highest, terrain.SampleHeight(centre + Vector3{x, 0, z}));
    return highest;
  }
};

TEST_F(BattleFloorTest, EveryLevelsCentreSetsAFloorAboveTheGroundItsPilotsRoam) {
  engine::Audio::RegisterComponents();
  engine::RegisterUi();
  // A level's rules show their counts on the HUD, so the levels are read inside the whole scene.
  auto scene = Part("../VornalGamePlay.json");
  for (int level = 1; level <= 24; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "/Levels/Level%02d", level);
    auto* environment = engine::World::FindPath(scene, "/Environment" + std::to_string(EnvironmentOf(level)), false);
    ASSERT_TRUE(environment);
    auto* terrain = environment->GetComponentInChildren<engine::Terrain>(true);
    ASSERT_TRUE(terrain);
    auto* group = engine::World::FindPath(scene, name, false);
    ASSERT_TRUE(group) << name;
    auto* centre = group->GetComponentInChildren<game::BattleCenter>(true);
    ASSERT_TRUE(centre) << name;
    EXPECT_TRUE(centre->FixedFloor) << name;
    const Vector3 at = centre->transform().position();
    const float ground = HighestGround(*terrain, at, ReachOf(*group));
    EXPECT_GT(at.y, ground + kClearance) << name << ": ground rises to " << ground;
  }
}

}  // namespace
