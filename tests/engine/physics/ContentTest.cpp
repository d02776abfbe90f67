/*
 * Loads physics scenes from JSON text and checks the resulting objects by simulating them, casting
 * rays at them and copying them. The first test takes one scene through loading, stepping, ray
 * probes and instantiation, so its later checks depend on the world the earlier ones left behind.
 * The second feeds in malformed scenes and checks both the error text and that no root objects
 * remain.
 */
#include "PhysicsFixture.h"
#include "engine/core/Content.h"
#include "engine/core/Registry.h"

using namespace physicstest;

namespace {

class PhysicsContentTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The scene text names Recorder as a component type, so it has to be registered before a test
    // loads the scene.
    RegisterComponent<Recorder>();
  }
};

const char* kScene = R"({"objects": [
  {"name": "Ground", "layer": 3, "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "Crate", "position": [0, 3, 0], "layer": 5,
   "components": [{"type": "Rigidbody", "fields": {"mass": 2, "drag": 0.1, "collisionDetectionMode": "Continuous"}},
                  {"type": "BoxCollider", "fields": {"isTrigger": false, "center": [0, 0, 0], "size": [1, 1, 1]}},
                  {"type": "Recorder"}]},
  {"name": "Zone", "position": [6, 0, 0],
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "radius": 2}}]},
  {"name": "Pillar", "position": [-6, 0, 0],
   "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 4, "direction": 1}}]},
  {"name": "Ramp", "position": [0, 0, 6],
   "components": [{"type": "MeshCollider", "fields": {"vertices": [[0, 0, 0], [2, 0, 0], [0, 2, 2]], "triangles": [0, 2, 1]}}]},
  {"name": "Hill", "position": [20, 0, 20],
   "components": [{"type": "TerrainCollider", "fields": {"width": 2, "depth": 2, "cellSize": 4, "heights": [1, 1, 1, 1]}}]}
]})";

TEST_F(PhysicsContentTest, CollidersAndBodiesLoadFromSceneFilesAndCopies) {
  auto roots = Content::LoadSceneText(kScene, "scenes/Test.json");
  ASSERT_EQ(roots.size(), 6u);
  // Roots come back in file order, so index 1 is Crate; the size assertion above keeps the index
  // in range.
  GameObject* crate = roots[1];
  auto* rb = crate->GetComponent<Rigidbody>();
  ASSERT_TRUE(rb);
  EXPECT_EQ(rb->mass, 2.0f);
  EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::Continuous);
  EXPECT_EQ(crate->layer(), 5);
  Steps(120);
  // Ground is 1 high and centred at -0.5, so its top is at y = 0 and the unit crate settles with
  // its centre at 0.5.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_EQ(crate->GetComponent<Recorder>()->enters, 1);

  struct Probe {
    Vector3 from;
    const char* expected;
  };
  // Rays start at y = 10 and reach -10. Ground spans 10 each way in x and z, so it also lies under
  // Zone, Pillar and Ramp, and the nearest hit must win: Zone's top is at 3, Pillar's at 2, and
  // Ramp is 0.5 high at its probe. Zone also shows that rays hit triggers.
  for (Probe p : {Probe{{6, 10, 0}, "Zone"}, Probe{{-6, 10, 0}, "Pillar"}, Probe{{0.5f, 10, 6.5f}, "Ramp"},
                  Probe{{21, 10, 21}, "Hill"}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(p.from, Vector3::down(), 20, hit)) << p.expected;
    EXPECT_EQ(hit.gameObject->name(), p.expected);
  }

  // (8, 8) is still above Ground but clear of the other colliders, so the copy lands at the same
  // height as the crate.
  GameObject* copy = Instantiate(*crate, {8, 3, 8}, Quaternion::identity());
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->collisionDetectionMode, CollisionDetectionMode::Continuous);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size, Vector3(1, 1, 1));
  Steps(120);
  EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsContentTest, BadFieldsAreReportedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  std::vector<Case> cases = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "fields": {"collisionDetectionMode": "Sometimes"}}]}]})",
       "/A: Rigidbody.collisionDetectionMode"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "/A: layer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": 2}}]}]})",
       "/A: BoxCollider.size"},
  };
  for (auto& c : cases) {
    try {
      Content::LoadSceneText(c.text, "scenes/Bad.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      // The message must name the object path and field as well as the source file.
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("scenes/Bad.json"), std::string::npos) << e.what();
    }
  }
  // SetUp emptied the world, so any root here would be left over from a failed load.
  EXPECT_TRUE(World::Get().roots().empty());
}

}  // namespace
