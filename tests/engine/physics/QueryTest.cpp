/*
 * Checks the physics queries (single and listing raycasts, the filtered first-hit raycast, sphere
 * overlaps and the debug shape list) against small scenes whose answers can be worked out by hand.
 * Each test builds its objects through the fixture's helpers, advances the world with Steps, then
 * queries and compares the results with the geometry. Many tests run a table of cases over one
 * scene, with a label or index in the failure message to tell which case broke. The last test
 * differs: it takes its expected answers from RaycastAll, so the query paths are checked against
 * each other.
 */
#include <cstring>
#include <functional>

#include "PhysicsFixture.h"

using namespace physicstest;

namespace {

// All the boxes are 1 deep, so a ray along +z from the origin meets each one half a unit before
// its centre: the one at z 5 gives distance 4.5. The sphere around the origin must not be
// reported, as the ray starts inside it.
TEST_F(PhysicsTest, RayHitsTheNearestColliderAndSkipsMaskedLayers) {
  GameObject* near = Object("Near", {0, 0, 5});
  near->SetLayer(8);
  AddBox(near, {1, 1, 1});
  GameObject* middle = Object("Middle", {0, 0, 10});
  AddBox(middle, {1, 1, 1});
  GameObject* far = Object("Far", {0, 0, 15});
  AddBox(far, {1, 1, 1});
  GameObject* shy = Object("Shy", {0, 0, 2});  // on the ignore-raycast layer
  shy->SetLayer(Physics::IgnoreRaycastLayer);
  AddBox(shy, {1, 1, 1});
  GameObject* zone = Object("Zone", {0, 0, 3.5f});
  AddBox(zone, {1, 1, 1}, true);
  GameObject* around = Object("Around", {0, 0, 0});  // the ray starts inside it
  AddSphere(around, 1.0f);
  Steps(1);

  // One query setting and the nearest hit it must give. UseGlobal is expected to return the
  // trigger zone, so this scene relies on the global setting letting queries hit triggers.
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    GameObject* expected;
    float distance;
  };
  std::vector<Case> cases = {
      {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, zone, 3.0f},
      {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, near, 4.5f},
      {Physics::DefaultRaycastLayers & ~(1 << 8), QueryTriggerInteraction::Ignore, middle, 9.5f},
      {Physics::AllLayers, QueryTriggerInteraction::Ignore, shy, 1.5f},
      {1 << 8, QueryTriggerInteraction::Collide, near, 4.5f},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    RaycastHit hit;
    // The direction has length 2 on purpose: the distances must still come out in world units, 3.0
    // for the zone and not 1.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, hit, cases[i].mask, cases[i].triggers)) << i;
    EXPECT_EQ(hit.gameObject, cases[i].expected) << i;
    EXPECT_NEAR(hit.distance, cases[i].distance, 1e-3f) << i;
    // The ray starts at the origin and runs along +z, so the z of the hit point equals the
    // distance.
    EXPECT_NEAR(hit.point.z, cases[i].distance, 1e-3f) << i;
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << i;
    EXPECT_EQ(hit.collider.get(), cases[i].expected->GetComponent<Collider>()) << i;
  }
  RaycastHit hit;
  // With layer 8 masked out and triggers ignored, the first candidate is the middle box at 9.5,
  // beyond the limit of 4.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit, Physics::DefaultRaycastLayers & ~(1 << 8),
                                QueryTriggerInteraction::Ignore));
  // Along +x there is just the sphere that the ray starts in, so this must miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, hit));

  // The four hits are shy, near, middle and far, nearest first. The zone is dropped as a trigger
  // and the surrounding sphere because the ray starts inside it.
  auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].gameObject, shy);
  EXPECT_EQ(all[3].gameObject, far);
}

// Both boxes belong to one body, yet a hit must name the object that carries the collider. The
// wing spans x from 1 to 5 and the jet's own box from -0.5 to 0.5, so the rays at x 3 and x 0 each
// meet one of them.
TEST_F(PhysicsTest, RayNamesThePartOfABodyItHits) {
  GameObject* jet = Object("Jet", {0, 0, 10});
  AddBody(jet, 1.0f, false);
  AddBox(jet, {1, 1, 3});
  GameObject* wing = Object("Wing", {3, 0, 10}, jet);
  AddBox(wing, {4, 0.2f, 1});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 10}, Vector3::down(), 10, hit));
  EXPECT_EQ(hit.gameObject, wing);
  // The wing is 0.2 thick around y 0, so its top is at 0.1.
  EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 5, 10}, Vector3::down(), 10, hit));
  EXPECT_EQ(hit.gameObject, jet);
}

struct MovedPartCase {
  const char* name;
  bool kinematic;  // a kinematic body standing still, else a dynamic one asleep on the ground
  bool trigger;
};

// Joins the shared physics fixture with a parameter, so each case runs as a separate test in its
// own scene.
class MovedPartTest : public PhysicsTest, public ::testing::WithParamInterface<MovedPartCase> {};

// A part moved on a body that is not moving is found where it was put.
TEST_P(MovedPartTest, PartMovedOnAStillBodyIsFoundAtItsNewPlace) {
  Ground();
  GameObject* cart = Object("Cart", {0, 0.5f, 0});
  AddBox(cart, {1, 1, 1});
  Rigidbody* rb = AddBody(cart);
  rb->isKinematic = GetParam().kinematic;
  GameObject* part = Object("Part", {0, 3, 0}, cart);
  BoxCollider* box = AddBox(part, {1, 1, 1}, GetParam().trigger);
  // Long enough for the dynamic cart to settle and fall asleep. The assertion below stops the test
  // if it did not, since the case would then no longer cover a sleeping body.
  Steps(200);
  if (!rb->isKinematic) {
    ASSERT_TRUE(rb->IsSleeping());
  }

  // Local to the cart at y 0.5, so the part's centre lands at world (5, 3, 0) and its top at y
  // 3.5, the height the ray must meet.
  part->transform().SetLocalPosition({5, 2.5f, 0});
  Steps(1);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::down(), 20, hit, Physics::AllLayers));
  EXPECT_EQ(hit.collider.get(), box);
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
  std::vector<Collider*> found = Physics::OverlapSphere({5, 3, 0}, 0.2f);
  EXPECT_EQ(found, std::vector<Collider*>{box});
  // At its old place the part's top was at y 3.5, above the cart's at 1, so a stale collider would
  // be hit first here.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), 20, hit, Physics::AllLayers));
  EXPECT_EQ(hit.gameObject, cart);  // gone from where it was
}

// Covers both kinds of still body with both kinds of part. The names become part of the test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Bodies, MovedPartTest,
                         ::testing::Values(MovedPartCase{"stillKinematicTrigger", true, true},
                                           MovedPartCase{"stillKinematicSolid", true, false},
                                           MovedPartCase{"sleepingTrigger", false, true},
                                           MovedPartCase{"sleepingSolid", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SphereOverlapListsEachColliderOnce) {
  GameObject* tank = Object("Tank", {2, 0, 0});
  AddBox(tank, {2, 1, 3});
  AddSphere(tank, 0.5f);  // two colliders on one object: listed twice
  GameObject* turret = Object("Turret", {2, 1, 0}, tank);
  AddBox(turret, {1, 0.5f, 1});
  GameObject* truck = Object("Truck", {-4, 0, 0});
  AddBox(truck, {2, 2, 4});
  AddBody(truck);
  GameObject* masked = Object("Masked", {0, 0, 2});
  masked->SetLayer(12);
  AddBox(masked, {1, 1, 1});
  GameObject* zone = Object("Zone", {0, 3, 0});
  AddSphere(zone, 1.0f, true);
  GameObject* faraway = Object("Far", {20, 0, 0});
  AddBox(faraway, {1, 1, 1});
  GameObject* edge = Object("Edge", {0, 0, -5.45f});  // its face is 4.95 from the centre
  AddBox(edge, {1, 1, 1});
  Steps(1);

  // The seven hits are two colliders on the tank and one each on the turret, truck, masked box,
  // zone and edge box. Ignoring triggers drops the zone, and clearing layer 12 drops the masked
  // box as well.
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    std::size_t count;
  };
  std::vector<Case> cases = {{Physics::AllLayers, QueryTriggerInteraction::UseGlobal, 7},
                             {Physics::AllLayers, QueryTriggerInteraction::Ignore, 6},
                             {~(1 << 12), QueryTriggerInteraction::Ignore, 5}};
  for (auto& c : cases) {
    auto found = Physics::OverlapSphere({0, 0, 0}, 5, c.mask, c.triggers);
    EXPECT_EQ(found.size(), c.count);
    // A set drops duplicates, so equal sizes prove that no collider was listed twice.
    std::set<Collider*> unique(found.begin(), found.end());
    EXPECT_EQ(unique.size(), found.size());
    int onTank = 0;
    // The comparison binds before the addition and adds 1 for each collider sitting directly on
    // the tank. The turret is a child with its own object, so it does not count.
    for (Collider* col : found) onTank += &col->gameObject() == tank;
    EXPECT_EQ(onTank, 2);
  }
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 4.9f, Physics::AllLayers).size(), 6u);  // the edge box is out
}

TEST_F(PhysicsTest, MeshBuiltInCodeIsHitAndHeldUp) {
  GameObject* ramp = Object("Ramp", {20, 0, 0});
  ramp->transform().SetLocalScale({2, 1, 2});
  // A square of two triangles, 10 a side before scaling, and a step up on its +x half.
  ramp->AddComponent<MeshCollider>()->SetMesh(
      {{-5, 0, -5}, {0, 0, -5}, {0, 0, 5}, {-5, 0, 5}, {0, 1, -5}, {5, 1, -5}, {5, 1, 5}, {0, 1, 5}},
      {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6});
  Steps(1);
  struct Case {
    Vector3 from;
    float groundY;
  };
  // After scaling and moving, the mesh covers x 10 to 30 and z -10 to 10, low up to x 20 and high
  // beyond it. The second ray's z of -9 lies outside the unscaled square, so it also checks the
  // scale in z.
  for (Case c : {Case{{12, 5, 3}, 0.0f}, Case{{28, 5, -9}, 1.0f}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.from, Vector3::down(), 10, hit)) << c.from.x;
    EXPECT_EQ(hit.gameObject, ramp);
    EXPECT_NEAR(hit.point.y, c.groundY, 1e-3f) << c.from.x;
  }
  RaycastHit miss;
  EXPECT_FALSE(Physics::Raycast({31, 5, 0}, Vector3::down(), 10, miss));  // past the scaled edge
  EXPECT_EQ(Physics::OverlapSphere({14, 0.5f, 0}, 1).size(), 1u);

  GameObject* crate = Object("Crate", {26, 3, 0});
  AddBox(crate, {1, 1, 1});
  AddBody(crate);
  Steps(100);
  // The crate lands on the raised half: surface at 1 plus half its height makes 1.5.
  EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, RunTimeCopiesJoinAndLeaveThePhysics) {
  Ground();
  GameObject* proto = World::Get().NewDetached("Crate");  // a template, outside the scene
  proto->transform().SetPosition({30, 10, 0});
  AddBox(proto, {1, 1, 1});
  proto->AddComponent<Rigidbody>();
  Steps(1);
  // One step of falling would hardly move the box, so an overlap at its starting place would find
  // it if the template were being simulated.
  EXPECT_TRUE(Physics::OverlapSphere({30, 10, 0}, 0.1f).empty());

  GameObject* copy = Instantiate(*proto, {5, 3, 0}, Quaternion::identity());
  Steps(80);
  EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.03f);
  // The copy dropped from y 3 and rests with its centre at 0.5. The small sphere there stays clear
  // of the ground, so one hit means the copy alone.
  EXPECT_EQ(Physics::OverlapSphere({5, 0.5f, 0}, 0.1f).size(), 1u);
  Destroy(copy);
  Steps(1);
  EXPECT_TRUE(Physics::OverlapSphere({5, 0.5f, 0}, 0.1f).empty());
  // The template was made outside the scene, so the test discards it itself, once the copy has
  // been made from it.
  World::Get().DiscardDetached(proto);
}

TEST_F(PhysicsTest, DebugShapesListEveryColliderWithItsPose) {
  GameObject* box = Object("Box", {1, 2, 3});
  box->transform().SetLocalScale({2, 1, 1});
  AddBox(box, {1, 1, 1});
  GameObject* ball = Object("Ball", {0, 5, 0});
  AddSphere(ball, 0.5f, true);
  AddBody(ball, 1.0f, false);
  Steps(1);
  // The shapes are expected in the order the colliders were added: box first, then ball.
  auto shapes = Physics::DebugShapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].kind, ColliderShape::Kind::Box);
  // The reported size includes the object's scale: a unit box scaled by (2, 1, 1) gives (2, 1, 1).
  EXPECT_EQ(shapes[0].size, Vector3(2, 1, 1));
  EXPECT_EQ(shapes[0].position, Vector3(1, 2, 3));
  EXPECT_TRUE(shapes[0].isStatic);
  EXPECT_EQ(shapes[1].kind, ColliderShape::Kind::Sphere);
  // Trigger and static are separate flags: the ball is a trigger but not static, because it has a
  // body.
  EXPECT_TRUE(shapes[1].isTrigger);
  EXPECT_FALSE(shapes[1].isStatic);
}

// Rays over wide ground skip the parts they pass high above: they must still meet a narrow
// spike wherever it stands, near the start, far along, or at the edge of the grid.
TEST_F(PhysicsTest, LongRaysOverTheGroundMeetNarrowSpikesAnywhereAlongThem) {
  const float cell = 4.0f;
  // Takes grid indices, not world positions. With cells of 4 the spikes stand at x, z of (80, 80),
  // (400, 440) and (8, 480), each a single raised point sloping to the ground within one cell.
  auto spike = [](int x, int z) { return (x == 20 && z == 20) || (x == 100 && z == 110) || (x == 2 && z == 120); };
  // 129 points a side make 128 cells, so the land runs from 0 to 512 on both axes. The ray that
  // starts at z 600 therefore begins outside the grid.
  GameObject* land = Land("Land", {0, 0, 0}, Grid(129, cell, [&](int x, int z) { return spike(x, z) ? 30.0f : 0.0f; }));
  Steps(1);

  struct Case {
    const char* name;
    Vector3 from, to;
    bool hits;
    Vector3 near;  // where the hit lies, within a cell
  };
  // Where a ray meets a spike follows from its slope of 30 over 4: at height 20 the surface is
  // about 4 * 10 / 30 = 1.33 from the peak, hence x 78.7 for the spike at 80 and z 481.3 for the
  // one at 480.
  std::vector<Case> cases = {
      {"level, through the first spike", {-50, 20, 80.3f}, {550, 20, 80.3f}, true, {78.7f, 20, 80.3f}},
      {"level, just under its top", {-50, 29, 80.05f}, {550, 29, 80.05f}, true, {80, 29, 80}},
      {"level, clear above its top", {-50, 31.5f, 80.3f}, {550, 31.5f, 80.3f}, false, {}},
      {"falling slowly to a far spike", {-20, 45, -20}, {421.3f, 13.5f, 463.3f}, true, {398.6f, 15, 438.6f}},
      {"from beyond the edge", {8.1f, 20, 600}, {8.1f, 20, -100}, true, {8.1f, 20, 481.3f}},
      {"straight down on flat ground", {200, 10, 200}, {200, -30, 200}, true, {200, 0, 200}},
      {"level, just over flat ground", {300, 0.5f, -10}, {300, 0.5f, 600}, false, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    Vector3 along = c.to - c.from;
    // Using the length of the segment as the limit ends the ray at the case's end point.
    bool met = Physics::Raycast(c.from, along, along.magnitude(), hit, Physics::AllLayers);
    ASSERT_EQ(met, c.hits) << c.name;
    if (!met) continue;
    EXPECT_EQ(hit.gameObject, land) << c.name;
    EXPECT_LT(Vector3::Distance(hit.point, c.near), cell) << c.name;
  }
}

// The quick first hit is RaycastAll's first accepted one, to the bit, whatever lies nearer or
// further: moving bodies, twins at one distance, scenery far along the ray, the ground.
TEST_F(PhysicsTest, FirstAcceptedHitIsTheOneRaycastAllListsFirst) {
  // The remainder keeps the heights between 0 and 10, so the objects at y 20 fly clear of the
  // bumpy ground.
  Land("Land", {-200, 0, -200}, Grid(101, 4.0f, [](int x, int z) { return static_cast<float>((x * 7 + z * 3) % 11); }));
  GameObject* jet = Object("Jet", {0, 20, 0});
  AddBody(jet, 1.0f, false)->SetVelocity({0, 0, 40});
  AddBox(jet, {2, 1, 4});
  AddBox(Object("Wing", {0, 20, 1}, jet), {8, 0.2f, 1});
  GameObject* twinA = Object("TwinA", {0, 20, 30});
  AddBox(twinA, {1, 1, 1});
  // At exactly the twin's place, so both give the same distance and the order of tied hits
  // matters.
  GameObject* twinB = Object("TwinB", {0, 20, 30});
  AddBox(twinB, {1, 1, 1});
  AddSphere(Object("Zone", {0, 20, 60}), 3.0f, true);
  AddBox(Object("Tower", {0, 20, 120}), {4, 40, 4});
  GameObject* drone = Object("Drone", {0, 20, 90});
  AddBody(drone, 1.0f, false)->SetVelocity({0, 0, -30});
  AddSphere(drone, 1.0f);
  // The bodies move during these steps: at 0.02 s each, the jet goes from z 0 to about 2.4 and the
  // drone from 90 to about 88.2.
  Steps(3);

  // Despite its name, the predicate accepts colliders that are not under the root, as a shooter
  // would to ignore its own parts.
  auto under = [](const GameObject* root) {
    return [root](const Collider& c) { return !c.transform().IsChildOf(root->transform()); };
  };
  // Captures the pointer and not a copy of the text, so the name must outlive the predicate; the
  // string literals used below do.
  auto named = [](const char* name) { return [name](const Collider& c) { return c.gameObject().name() == name; }; };
  struct Case {
    const char* name;
    Vector3 from, direction;
    std::function<bool(const Collider&)> accept;
  };
  // The ray over the ground starts at y 12 and drops 0.02 for each unit of x, so it must travel at
  // least 100 in x before it gets down to the highest bumps at 10.
  std::vector<Case> cases = {
      {"past its own jet", {0, 20, 0}, {0, 0, 1}, under(jet)},
      {"everything", {0, 20, -10}, {0, 0, 1}, [](const Collider&) { return true; }},
      {"the second twin", {0, 20, -10}, {0, 0, 1}, named("TwinB")},
      {"the tower far off", {0, 20, -10}, {0, 0, 1}, named("Tower")},
      {"the drone past the twins", {0, 20, -10}, {0, 0, 1}, named("Drone")},
      {"the twins, not the drone beyond", {0, 20, 10}, {0, 0, 1}, under(jet)},
      {"down to the ground", {3, 30, 50}, {0.3f, -1, 0.2f}, under(jet)},
      {"over the ground to its far side", {-190, 12, -150}, {1, -0.02f, 0.9f}, under(jet)},
      {"nothing taken", {0, 20, -10}, {0, 0, 1}, [](const Collider&) { return false; }},
  };
  for (const Case& c : cases) {
    // Points into the list below, so it is valid within this round of the loop. It stays null when
    // the predicate accepts nothing, and RaycastFirst must then return false.
    const RaycastHit* expected = nullptr;
    auto all = Physics::RaycastAll(c.from, c.direction, 1000.0f);
    for (const RaycastHit& h : all)
      if (c.accept(*h.collider.get())) {
        expected = &h;
        break;
      }
    RaycastHit hit;
    ASSERT_EQ(Physics::RaycastFirst(c.from, c.direction, 1000.0f, hit, c.accept), expected != nullptr) << c.name;
    if (!expected) continue;
    EXPECT_EQ(hit.collider.get(), expected->collider.get()) << c.name;
    // Comparing bytes allows no rounding difference and even tells 0 from -0, which an ordinary
    // comparison would not.
    EXPECT_EQ(std::memcmp(&hit.point, &expected->point, sizeof hit.point), 0) << c.name;
    EXPECT_EQ(std::memcmp(&hit.normal, &expected->normal, sizeof hit.normal), 0) << c.name;
    EXPECT_EQ(hit.distance, expected->distance) << c.name;
  }
  // Where no two hits tie, Bullet's own walk of the broadphase finds the same nearest hit.
  const Vector3 rays[][2] = {{{0, 20, -10}, {0, 0, 1}}, {{0, 20, 40}, {0, 0, 1}}, {{3, 30, 50}, {0.3f, -1, 0.2f}},
                             {{-190, 12, -150}, {1, -0.02f, 0.9f}}};
  // These rays avoid the tie between the twins: the first meets the jet before them, the second
  // starts beyond them at z 40, and the other two head for the ground.
  for (const auto& ray : rays) {
    RaycastHit nearest, first;
    ASSERT_TRUE(Physics::Raycast(ray[0], ray[1], 1000.0f, nearest));
    // Accepting everything makes the filtered query answer the same question as the plain one.
    ASSERT_TRUE(Physics::RaycastFirst(ray[0], ray[1], 1000.0f, first, [](const Collider&) { return true; }));
    EXPECT_EQ(nearest.collider.get(), first.collider.get()) << nearest.gameObject->name();
    EXPECT_EQ(std::memcmp(&nearest.point, &first.point, sizeof first.point), 0) << nearest.gameObject->name();
  }
}

}  // namespace
