#include "PhysicsFixture.h"

#include <cmath>

using namespace physicstest;

namespace {

struct RestCase {
  const char* name;
  Vector3 groundScale;  // the ground is a unit box scaled this way
  Vector3 bodyScale;
  float restY;  // where the body's centre comes to rest
};

class RestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, BodyFallsOntoBoxAndRests) {
  const RestCase& c = GetParam();
  GameObject* ground = Object("Ground", {0, -0.5f * c.groundScale.y, 0});
  ground->transform().SetLocalScale(c.groundScale);
  AddBox(ground, {1, 1, 1});
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* crate = Object("Crate", {0.3f, 4, -0.2f});
  crate->transform().SetLocalScale(c.bodyScale);
  AddBox(crate, {1, 1, 1});
  Rigidbody* rb = AddBody(crate, 2.0f);
  auto* log = crate->AddComponent<Recorder>();

  Steps(150);

  EXPECT_NEAR(crate->transform().position().y, c.restY, 0.03f);
  EXPECT_NEAR(crate->transform().position().x, 0.3f, 0.01f);
  EXPECT_LT(rb->velocity().magnitude(), 0.05f);
  EXPECT_EQ(log->enters, 1);
  EXPECT_EQ(groundLog->enters, 1);
  EXPECT_EQ(log->exits, 0);
  ASSERT_FALSE(log->first.contacts.empty());
  EXPECT_GT(log->first.contacts[0].normal.y, 0.99f);  // from the ground towards the crate
  EXPECT_GT(log->first.relativeVelocity.y, 5.0f);     // the ground came up at it at impact speed
  EXPECT_EQ(log->first.gameObject.get(), ground);
}

INSTANTIATE_TEST_SUITE_P(Scales, RestTest,
                         ::testing::Values(RestCase{"unit", {20, 1, 20}, {1, 1, 1}, 0.5f},
                                           RestCase{"thickGround", {20, 3, 20}, {1, 1, 1}, 0.5f},
                                           RestCase{"tallCrate", {20, 1, 20}, {1, 2, 1}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShelfCase {
  const char* name;
  std::function<void(GameObject& shelf)> takeAway;
};

class ShelfGoneTest : public PhysicsTest, public ::testing::WithParamInterface<ShelfCase> {};

// A crate asleep on a shelf falls when the shelf stops holding it up.
TEST_P(ShelfGoneTest, SleepingCrateFallsWhenItsShelfGoes) {
  GameObject* shelf = Object("Shelf", {0, 4.5f, 0});
  AddBox(shelf, {4, 1, 4});
  GameObject* crate = Object("Crate", {0, 5.5f, 0});
  AddBox(crate, {1, 1, 1});
  Rigidbody* rb = AddBody(crate);
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  ASSERT_NEAR(crate->transform().position().y, 5.5f, 0.03f);

  GetParam().takeAway(*shelf);
  Steps(100);

  EXPECT_LT(crate->transform().position().y, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ShelfGoneTest,
    ::testing::Values(ShelfCase{"switchedOff", [](GameObject& s) { s.SetActive(false); }},
                      ShelfCase{"destroyed", [](GameObject& s) { Destroy(&s); }},
                      ShelfCase{"madeATrigger", [](GameObject& s) { s.GetComponent<Collider>()->isTrigger = true; }},
                      ShelfCase{"movedDown", [](GameObject& s) { s.transform().SetPosition({0, 1, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollidersOnChildrenBelongToTheBodyAbove) {
  Ground();
  GameObject* body = Object("Body", {0, 3, 0});
  Rigidbody* rb = AddBody(body);
  GameObject* foot = Object("Foot", {0, 2, 0}, body);  // 1 below the body's origin
  BoxCollider* box = AddBox(foot, {1, 1, 1});
  auto* bodyLog = body->AddComponent<Recorder>();
  auto* footLog = foot->AddComponent<Recorder>();

  Steps(120);

  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(body->transform().position().y, 1.5f, 0.03f);
  EXPECT_NEAR(foot->transform().position().y, 0.5f, 0.03f);
  EXPECT_EQ(bodyLog->enters, 1);
  EXPECT_EQ(footLog->enters, 1);
}

struct LatePartCase {
  const char* name;
  bool mesh;  // a mesh collider given its mesh late, else a box grown from scale 0
};

class LatePartTest : public PhysicsTest, public ::testing::WithParamInterface<LatePartCase> {};

// A part that gets its shape only once its body sleeps is still part of that body.
TEST_P(LatePartTest, PartShapedLateBelongsToItsBody) {
  Ground();
  GameObject* cart = Object("Cart", {0, 0.5f, 0});
  AddBox(cart, {1, 1, 1});
  Rigidbody* rb = AddBody(cart);
  GameObject* plate = Object("Plate", {0, 2, 0}, cart);
  MeshCollider* mesh = nullptr;
  if (GetParam().mesh) {
    mesh = plate->AddComponent<MeshCollider>();
  } else {
    plate->transform().SetLocalScale({0, 0, 0});
    AddBox(plate, {1, 2, 1});
  }
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());

  if (mesh)  // a square standing across the x axis, 2 a side, around the plate's centre
    mesh->SetMesh({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {0, 1, 2, 0, 2, 3});
  else
    plate->transform().SetLocalScale({1, 1, 1});
  Steps(1);
  GameObject* ball = Object("Ball", {-5, 2, 0});
  AddSphere(ball, 0.3f);
  AddBody(ball, 5.0f, false)->SetVelocity({20, 0, 0});
  Steps(30);

  EXPECT_GT(cart->transform().position().x, 0.1f);  // knocked along (or over) by the ball
}

INSTANTIATE_TEST_SUITE_P(Shapes, LatePartTest,
                         ::testing::Values(LatePartCase{"grownFromZero", false}, LatePartCase{"meshGivenLate", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TerrainIsTheSharedGridWithItsTriangleSplit) {
  auto field = std::make_shared<HeightField>();
  field->width = 5;
  field->depth = 4;
  field->cellSize = 2.0f;
  for (int z = 0; z < field->depth; ++z)
    for (int x = 0; x < field->width; ++x) field->heights.push_back(0.3f * x + 0.1f * z * z + ((x + z) % 2) * 0.4f);
  GameObject* land = Object("Land", {-4, 1, -3});
  land->AddComponent<TerrainCollider>()->SetHeightField(field);
  GameObject* crate = Object("Crate", {0.5f, 8, 0.5f});
  AddBox(crate, {0.5f, 0.5f, 0.5f});
  AddBody(crate);
  Steps(100);

  // Rays straight down meet the surface the grid describes, cell diagonals included.
  for (float x : {-3.9f, -2.5f, -0.3f, 0.9f, 1.7f, 3.3f})
    for (float z : {-2.8f, -1.1f, 0.2f, 1.9f, 2.9f}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({x, 20, z}, Vector3::down(), 40, hit, Physics::AllLayers)) << x << "," << z;
      if (hit.collider.get() == crate->GetComponent<Collider>()) continue;
      EXPECT_NEAR(hit.point.y, 1 + field->SampleHeight(x + 4, z + 3), 1e-3f) << x << "," << z;
    }
  Vector3 p = crate->transform().position();
  EXPECT_NEAR(p.y, 1 + field->SampleHeight(p.x + 4, p.z + 3) + 0.25f, 0.1f);
  EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

struct LandingCase {
  const char* name;
  float x, z;        // where it falls, on a grid of hills 256 across
  bool compound;     // two boxes on one body, else one sphere
  bool continuous;
  float height;      // above the ground below it
  float dropSpeed;   // straight down
};

class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<LandingCase> {};

// Bodies falling from well above the ground come to rest on it wherever it lies, in a valley
// beside a hill or on the hill's flank: the fall clear above the ground tests no triangles, the
// landing all of them.
TEST_P(LandingTest, FallingBodyLandsOnTheGroundBelowIt) {
  const LandingCase& c = GetParam();
  auto field = Grid(65, 4.0f, [](int x, int z) {
    float dx = x * 4.0f - 160, dz = z * 4.0f - 96;  // one steep hill 60 high, off centre
    return 60.0f * std::exp(-(dx * dx + dz * dz) / 800.0f) + 0.02f * x;
  });
  GameObject* land = Land("Land", {-128, 0, -128}, field);
  auto ground = [&](float x, float z) { return field->SampleHeight(x + 128, z + 128); };
  GameObject* body = Object("Body", {c.x, ground(c.x, c.z) + c.height, c.z});
  float halfHeight = 0.5f;
  if (c.compound) {
    AddBox(body, {2, 1, 4});
    AddBox(Object("Wing", {c.x, ground(c.x, c.z) + c.height, c.z + 1}, body), {6, 0.4f, 1.5f})->center = {0, -0.3f, 0};
  } else {
    AddSphere(body, 0.5f);
  }
  Rigidbody* rb = AddBody(body, 5.0f);
  if (c.continuous) rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
  rb->SetVelocity({0, -c.dropSpeed, 0});
  auto* log = body->AddComponent<Recorder>();

  Steps(600);

  Vector3 p = body->transform().position();
  EXPECT_GT(p.y, ground(p.x, p.z) - 0.05f);  // never under the ground
  EXPECT_LT(p.y, ground(p.x, p.z) + halfHeight + 1.5f);
  ASSERT_GE(log->enters, 1);
  EXPECT_EQ(log->hitObjects.front().get(), land);
}

INSTANTIATE_TEST_SUITE_P(Places, LandingTest,
                         ::testing::Values(LandingCase{"valley", -60, 40, false, false, 20, 0},
                                           LandingCase{"valleyBesideHill", -20, -30, false, false, 20, 0},
                                           LandingCase{"hillFlank", 10, -20, false, false, 20, 0},
                                           LandingCase{"compoundInValley", -60, 40, true, false, 20, 0},
                                           LandingCase{"compoundOnFlank", 12, -22, true, false, 20, 0},
                                           LandingCase{"fastShotIntoValley", -20, -30, false, true, 90, 900},
                                           LandingCase{"fastCompoundOnFlank", 10, -20, true, true, 90, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, VelocityAndPoseWrittenBetweenStepsTakeEffectInTheNextStep) {
  GameObject* g = Object("Jet", {0, 10, 0});
  AddBox(g, {1, 1, 3});
  Rigidbody* rb = AddBody(g, 1.0f, false);
  Steps(1);
  rb->SetVelocity({0, 0, 50});
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 50));
  Steps(1);
  EXPECT_NEAR(g->transform().position().z, 1.0f, 1e-3f);

  // Game code moves the transform: the body continues from there.
  g->transform().SetPosition({100, 10, 0});
  rb->SetRotation(Quaternion::Euler(0, 90, 0));
  Steps(1);
  EXPECT_NEAR(g->transform().position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(g->transform().position().z, 1.0f, 1e-3f);  // moved on from where it was put
  EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
}

TEST_F(PhysicsTest, SlowBodiesKeepMovingInsteadOfFallingAsleep) {
  GameObject* drifter = Object("Drifter", {0, 0, 0});
  AddSphere(drifter, 0.5f);
  Rigidbody* drift = AddBody(drifter, 1.0f, false);
  GameObject* spinner = Object("Spinner", {10, 0, 0});
  AddBox(spinner, {1, 1, 1});
  Rigidbody* spin = AddBody(spinner, 1.0f, false);
  spin->angularDrag = 0;
  Steps(1);
  drift->SetVelocity({0.5f, 0, 0});
  spin->SetAngularVelocity({0, 0.5f, 0});
  Steps(150);  // 3 s, longer than a body takes to fall asleep

  EXPECT_NEAR(drifter->transform().position().x, 1.5f, 0.01f);
  EXPECT_NEAR(drift->velocity().x, 0.5f, 1e-3f);
  EXPECT_NEAR(spin->angularVelocity().y, 0.5f, 1e-3f);
  EXPECT_FALSE(drift->IsSleeping());
  EXPECT_FALSE(spin->IsSleeping());
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step of a push of 10 on a body of mass 2
  };
  std::vector<Case> cases = {{ForceMode::Force, 10 * 0.02f / 2},
                             {ForceMode::Impulse, 10.0f / 2},
                             {ForceMode::VelocityChange, 10.0f},
                             {ForceMode::Acceleration, 10 * 0.02f}};
  std::vector<Rigidbody*> bodies;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    GameObject* g = Object("B", {10.0f * i, 0, 0});
    AddSphere(g, 0.5f);
    bodies.push_back(AddBody(g, 2.0f, false));
  }
  Steps(1);
  for (std::size_t i = 0; i < cases.size(); ++i) bodies[i]->AddForce({0, 0, 10}, cases[i].mode);
  Steps(1);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(bodies[i]->velocity().z, cases[i].expected, 1e-4f) << i;
}

TEST_F(PhysicsTest, AngularVelocityIsClampedToItsLimit) {
  GameObject* g = Object("Wreck", {0, 0, 0});
  AddBox(g, {1, 1, 3});
  Rigidbody* rb = AddBody(g, 1.0f, false);
  Steps(1);
  rb->AddTorque({360 * 2000.0f, 0, 0});
  Steps(2);
  EXPECT_LE(rb->angularVelocity().magnitude(), 7.0f + 1e-4f);
  EXPECT_GT(rb->angularVelocity().magnitude(), 6.9f);
}

TEST_F(PhysicsTest, ExplosionPushesNearBodiesHarderAndLiftsThem) {
  Vector3 centre{0, 0, 0};
  auto make = [&](float x) {
    GameObject* g = Object("Debris", {x, 0, 0});
    AddSphere(g, 0.25f);
    return AddBody(g, 1.0f, false);
  };
  Rigidbody* near = make(2);
  Rigidbody* far = make(6);
  Rigidbody* outside = make(12);
  Steps(1);
  for (Rigidbody* rb : {near, far, outside}) rb->AddExplosionForce(1000, centre, 10, 3);
  Steps(1);

  EXPECT_GT(near->velocity().magnitude(), far->velocity().magnitude() * 1.5f);
  EXPECT_GT(far->velocity().magnitude(), 0.0f);
  EXPECT_GT(near->velocity().y, 0.5f);  // lifted by the lowered centre
  EXPECT_GT(near->velocity().x, 0.0f);  // and pushed away
  EXPECT_EQ(outside->velocity(), Vector3::zero());

  // Radius 0: full strength at any distance.
  outside->AddExplosionForce(1000, centre, 0, 0);
  Steps(1);
  EXPECT_NEAR(outside->velocity().x, 1000 * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsMovesAndPushesDynamicOnes) {
  Ground();
  GameObject* pusher = Object("Pusher", {-3, 1, 0});
  AddBox(pusher, {1, 2, 4});
  Rigidbody* k = AddBody(pusher);
  k->isKinematic = true;
  GameObject* crate = Object("Crate", {0, 0.5f, 0});
  AddBox(crate, {1, 1, 1});
  AddBody(crate);
  Steps(30);
  EXPECT_NEAR(crate->transform().position().x, 0.0f, 0.01f);
  for (int i = 0; i < 60; ++i) {
    k->MovePosition(k->position() + Vector3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(k->velocity().x, 5.0f, 0.01f);
  EXPECT_GT(crate->transform().position().x, 3.0f);            // pushed ahead of it
  EXPECT_NEAR(pusher->transform().position().y, 1.0f, 1e-4f);  // no gravity on kinematic bodies
}

}  // namespace

namespace {

// Steers as a flight model does: body rotation and velocity written every fixed step.
class Steer : public Component {
  VORNAL_COMPONENT(Steer)
 public:
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    rb->SetRotation(rb->rotation() * Quaternion::Euler(0, 1, 0));
    rb->SetVelocity(rb->rotation() * Vector3::forward() * 50.0f);
  }
};

TEST_F(PhysicsTest, BodySteeredByItsRotationEveryStepTurnsAndFliesOn) {
  GameObject* jet = Object("Jet", {0, 100, 0});
  auto* box = AddBox(jet, {10, 4, 13});
  box->center = {0, 1, -0.25f};  // off centre: the body carries a compound shape
  AddBody(jet, 30, false)->angularDrag = 2;
  jet->AddComponent<Steer>();
  Steps(90);
  EXPECT_NEAR(jet->transform().eulerAngles().y, 90.0f, 0.5f);
  // A quarter circle of radius 50 * 0.02 / (1 degree in radians).
  float r = 50 * 0.02f / (Mathf::Deg2Rad * 1.0f);
  Vector3 p = jet->transform().position();
  EXPECT_NEAR(p.x, r, 2.0f);
  EXPECT_NEAR(p.z, r, 2.0f);
  EXPECT_NEAR(p.y, 100, 1e-3f);
}

}  // namespace
