/*
 * Checks the terrain from two sides: a built ground is probed with physics rays and compared with
 * the terrain's own height samples, and scene text with unusable terrain numbers must be refused
 * with a message naming the scene, object and field. Both tests start from the world the fixture
 * has cleared and open no frame to draw in.
 */
#include "engine/render/Terrain.h"

#include "engine/core/Content.h"

#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"

#include "RenderFixture.h"

namespace rendertest {
namespace {

// The ground the player sees is the ground the physics hits.
TEST_F(RenderTest, TerrainAndItsColliderShareOneGround) {
  engine::RegisterPhysics();
  engine::GameObject* g = engine::World::Get().CreateObject("Ground");
  // The object sits at a corner of its ground: Size 200 from -100 spans -100 to 100 on x and z,
  // which holds the four probe points.
  g->transform().SetPosition({-100, 5, -100});
  auto* terrain = g->AddComponent<engine::Terrain>();
  terrain->Size = 200;
  terrain->Resolution = 20;
  terrain->Height = 60;
  terrain->FeatureSize = 80;
  auto* collider = g->AddComponent<engine::TerrainCollider>();
  terrain->Rebuild();
  Step();
  // Compares addresses: the collider must use the terrain's own height field, not an equal copy.
  EXPECT_EQ(&collider->heightField(), terrain->heightField().get());

  float lowest = 1e9f, highest = -1e9f;
  for (engine::Vector3 p : {engine::Vector3{-63, 0, 12}, engine::Vector3{7.5f, 0, -41}, engine::Vector3{88, 0, 90}, engine::Vector3{-5, 0, 5}}) {
    SCOPED_TRACE(p.x);
    engine::RaycastHit hit;
    // The ray runs from y 500 down to -500, so it starts well above the hills. SampleHeight must
    // give a world height to match the hit, with the object's y of 5 included.
    ASSERT_TRUE(engine::Physics::Raycast(p + engine::Vector3{0, 500, 0}, {0, -1, 0}, 1000.0f, hit));
    float ground = terrain->SampleHeight(p);
    EXPECT_NEAR(hit.point.y, ground, 0.05f);
    lowest = std::min(lowest, ground);
    highest = std::max(highest, ground);
  }
  EXPECT_GT(highest - lowest, 5.0f) << "hills, not a flat plane";
  engine::UnregisterPhysics();
}

TEST_F(RenderTest, ContentCheckNamesTerrainNumbersThatMakeNoGround) {
  struct Case {
    const char* fields;
    const char* says;
  } cases[] = {
      {R"("Size": 0)", "scenes/Bad.json: /Ground: Terrain.Size: must be more than 0"},
      {R"("Resolution": 0)", "scenes/Bad.json: /Ground: Terrain.Resolution: must be at least 1"},
      {R"("FeatureSize": 0)", "scenes/Bad.json: /Ground: Terrain.FeatureSize: must be more than 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    try {
      engine::Content::LoadSceneText(
          R"({"objects": [{"name": "Ground", "components": [{"type": "Terrain", "fields": {)" + std::string(c.fields) + "}}]}]}",
          "scenes/Bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    // A refused scene must leave nothing behind, which also gives the next case an empty world.
    EXPECT_TRUE(engine::World::Get().roots().empty());
  }
}

}  // namespace
}  // namespace rendertest
