// A jet's wreck on the ground: whatever way the jet died, its burning hull ends on the
// terrain or bounces off it, never under it.
#include <cmath>
#include <memory>

#include "CombatFixture.h"
#include "engine/core/Content.h"
#include "engine/core/HeightField.h"
#include "engine/core/Random.h"
#include "engine/physics/TerrainCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class JetWreckTest : public combattest::World {
 protected:
  // Flat ground at height 0 for z < 0, a hillside rising 1 in 1 beyond; 800 across.
  static std::shared_ptr<engine::HeightField> Hillside() {
    auto field = std::make_shared<engine::HeightField>();
    field->width = field->depth = 101;
    field->cellSize = 8.0f;
    // Heights are stored row by row with x running fastest. The ground's corner is at -400, so row
    // 60 lies at world z = 60 * 8 - 400 = 80 and gets (60 - 50) * 8 = 80: beyond z = 0 the height
    // equals z.
    for (int z = 0; z < field->depth; ++z)
      for (int x = 0; x < field->width; ++x) field->heights.push_back(std::max(0.0f, (z - 50) * 8.0f));
    GameObject* ground = Make("Ground");
    ground->SetTag("Scene");
    ground->transform().SetPosition({-400, 0, -400});
    ground->AddComponent<engine::TerrainCollider>()->SetHeightField(field);
    Enter(ground);
    return field;
  }
  static GameObject* FindWreck() {
    return engine::World::Get().Find("JetWreck");
  }
};

struct Death {
  const char* what;
  Vector3 at, velocity;
};

TEST_F(JetWreckTest, AWreckComesToRestOnTheGroundWhereverTheJetDied) {
  // The clearance at the start is y minus the ground height at that z: 30 - 20 = 10 for the first
  // jet, 12 - 8 = 4 for the second, 240 - 180 = 60 for the fourth.
  const Death deaths[] = {
      {"a dive into the hillside", {0, 30, 20}, {0, -60, 100}},
      {"a flat crash into the slope", {0, 12, 8}, {0, 0, 110}},
      {"an air kill over the flat", {0, 60, -200}, {0, 0, 100}},
      {"an air kill over the hill", {30, 240, 180}, {80, -20, 40}},
      {"straight down", {0, 80, -100}, {0, -120, 0}},
  };
  for (const Death& d : deaths) {
    for (int seed = 1; seed <= 2; ++seed) {
      // The wreck is looked up by name, so one left from the previous round could be taken for the
      // new one.
      engine::World::Get().Clear();
      engine::Random::Seed(seed);
      auto field = Hillside();
      GameObject* jet = Box("Jet", "Enemy", d.at, {8, 3, 12}, true);
      auto* dm = jet->AddComponent<game::DamageManager>();
      dm->HP = 10;
      dm->Effect = engine::TemplateRef{"JetWreck", engine::Content::Template("JetWreck")};
      Enter(jet);
      Start();
      jet->GetComponent<engine::Rigidbody>()->SetVelocity(d.velocity);
      Frames(1);
      // The damage equals the HP set above, so this one hit kills.
      dm->ApplyDamage({10, {}});
      Frames(1);
      GameObject* wreck = FindWreck();
      ASSERT_NE(wreck, nullptr) << d.what;
      float lowest = 1e9f;
      for (int frame = 0; frame < 5 * 50 && wreck == FindWreck(); ++frame) {
        Frames(1);
        Vector3 p = wreck->transform().position();
        // The field counts from the ground's corner, hence the + 400. At world z = 20 it is
        // sampled at 420, where the ground is 20 high, so a wreck at y = 25 has a clearance of 5.
        lowest = std::min(lowest, p.y - field->SampleHeight(p.x + 400, p.z + 400));
      }
      // A single frame with the wreck's origin at or under the surface is enough to fail.
      EXPECT_GT(lowest, 0.0f) << d.what << ", seed " << seed;
    }
  }
}

}  // namespace
