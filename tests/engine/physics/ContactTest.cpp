#include "PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/Fault.h"

using namespace physicstest;

namespace {

// Sets the exemption in Start, as a projectile does against its shooter.
class IgnoreOnStart : public Component {
  VORNAL_COMPONENT(IgnoreOnStart)
 public:
  Ref<Collider> other;
  void Start() override {
    if (Collider* o = other.get()) Physics::IgnoreCollision(*GetComponent<Collider>(), *o);
  }
};

// Fires a shot from inside the ground during its first fixed update, as a gun does.
class Spawner : public Component {
  VORNAL_COMPONENT(Spawner)
 public:
  Ref<Collider> ground;
  Ref<GameObject> shot;
  void FixedUpdate() override {
    if (shot) return;
    GameObject* s = World::Get().CreateObject("Shot");
    s->transform().SetPosition({2, 0.2f, 0});
    s->AddComponent<BoxCollider>();
    s->AddComponent<Rigidbody>();
    s->AddComponent<IgnoreOnStart>()->other = ground;
    s->AddComponent<physicstest::Recorder>();
    shot = s;
  }
};

struct ShotCase {
  const char* name;
  bool jet;        // a small dynamic jet, else a static wall 1 thick
  float jetSpeed;  // the jet crosses the line of fire at this speed
  float startX;    // the shot starts here, flying +x at 400 units/s
};

class ShotTest : public PhysicsTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotTest, FastProjectileAlwaysHits) {
  const ShotCase& c = GetParam();
  GameObject* target = Object("Target", {0, 10, c.jet ? -c.jetSpeed * 0.125f : 0});
  if (c.jet) {
    AddBox(target, {1, 1, 3});
    AddBody(target, 1000.0f, false)->SetVelocity({0, 0, c.jetSpeed});
  } else {
    AddBox(target, {1, 20, 20});
  }
  auto* targetLog = target->AddComponent<Recorder>();
  GameObject* shot = Object("Shot", {c.startX, 10, 0});
  AddSphere(shot, 0.05f);
  Rigidbody* rb = AddBody(shot, 0.05f, false);
  rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
  rb->SetVelocity({400, 0, 0});
  auto* shotLog = shot->AddComponent<Recorder>();

  Steps(12);

  EXPECT_EQ(shotLog->enters, 1);
  EXPECT_EQ(targetLog->enters, 1);
  ASSERT_FALSE(shotLog->hitObjects.empty());
  EXPECT_EQ(shotLog->hitObjects[0].get(), target);
  EXPECT_LT(shot->transform().position().x, 0.6f);  // never through it
  EXPECT_NEAR(shotLog->first.relativeVelocity.magnitude(), 400.0f, c.jetSpeed + 1.0f);
  ASSERT_FALSE(shotLog->first.contacts.empty());
  EXPECT_NEAR(shotLog->first.contacts[0].point.x, -0.5f, 0.01f);  // on the face it hit
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShotTest,
                         ::testing::Values(ShotCase{"wall0", false, 0, -30.0f}, ShotCase{"wall1", false, 0, -30.37f},
                                           ShotCase{"wall2", false, 0, -31.11f}, ShotCase{"wall3", false, 0, -33.9f},
                                           ShotCase{"wall4", false, 0, -30.55f}, ShotCase{"jet0", true, 0, -30.0f},
                                           ShotCase{"jet1", true, 0, -30.61f}, ShotCase{"jet2", true, 0, -31.23f},
                                           ShotCase{"jet3", true, 0, -34.47f},
                                           ShotCase{"crossingJet0", true, 100, -50.0f},
                                           ShotCase{"crossingJet1", true, 100, -50.33f},
                                           ShotCase{"crossingJet2", true, 100, -49.71f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExemptCase {
  const char* name;
  bool ignoreHull;  // the shot is exempt from the jet's hull, the collider on its root
  bool ignoreWing;  // and from the wing, a collider on a child
  const char* hit;  // what the shot meets first, or null when it passes the whole jet
};

class ExemptPartTest : public PhysicsTest, public ::testing::WithParamInterface<ExemptCase> {};

// A continuous shot flies through the parts of a jet it is exempt from and meets the next.
TEST_P(ExemptPartTest, ContinuousShotPassesExemptPartsOnly) {
  const ExemptCase& c = GetParam();
  GameObject* jet = Object("Jet", {0, 50, 0});
  AddBody(jet, 1.0f, false);
  BoxCollider* hull = AddBox(jet, {4, 2, 14});
  BoxCollider* wing = AddBox(Object("Wing", {0, 50, 3}, jet), {14, 0.5f, 3});
  Steps(1);
  GameObject* shot = Object("Shot", {0, 50, -30});
  AddSphere(shot, 0.1f);
  Rigidbody* rb = AddBody(shot, 0.05f, false);
  rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
  rb->SetVelocity({0, 0, 400});
  if (c.ignoreHull) Physics::IgnoreCollision(*shot->GetComponent<Collider>(), *hull);
  if (c.ignoreWing) Physics::IgnoreCollision(*shot->GetComponent<Collider>(), *wing);
  auto* log = shot->AddComponent<Recorder>();
  float atHit = 1e9f;
  log->onEnter = [&atHit](Recorder& r) { atHit = r.transform().position().z; };

  Steps(10);

  if (!c.hit) {
    EXPECT_EQ(log->enters, 0);
    EXPECT_GT(shot->transform().position().z, 40.0f);
    return;
  }
  ASSERT_EQ(log->enters, 1);
  ASSERT_TRUE(log->first.gameObject);
  EXPECT_EQ(log->first.gameObject.get()->name(), c.hit);
  float face = std::string(c.hit) == "Wing" ? 1.5f : -7.0f;  // the face the shot comes to
  EXPECT_NEAR(atHit, face, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Parts, ExemptPartTest,
                         ::testing::Values(ExemptCase{"none", false, false, "Jet"},
                                           ExemptCase{"hull", true, false, "Wing"},
                                           ExemptCase{"both", true, true, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CrossingCase {
  const char* name;
  float targetSpeed;  // the target, 0.5 deep along its way, steps onto the line of fire at this speed
  float shotSpeed;
  float shotLead;  // the shot starts this far short of where it would be level with the target
};

class CrossingTest : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

// A target that steps onto the line of fire within a step, from well off it, still stops the
// shot: the shot's motion is checked against where the target got to, not where it was.
TEST_P(CrossingTest, ShotMeetsATargetThatStepsIntoItsWay) {
  const CrossingCase& c = GetParam();
  constexpr int kSteps = 10;  // the target is on the line after this many steps
  float dt = Time::fixedDeltaTime;
  // Made first, so it moves before the shot within each step.
  GameObject* target = Object("Target", {0, 10, -c.targetSpeed * dt * kSteps});
  AddBox(target, {2, 1, 0.5f});
  AddBody(target, 1000.0f, false)->SetVelocity({0, 0, c.targetSpeed});
  Recorder* log = Shot({-c.shotSpeed * dt * kSteps - c.shotLead, 10, 0}, {c.shotSpeed, 0, 0});
  GameObject* shot = &log->gameObject();

  Steps(kSteps + 5);

  ASSERT_EQ(log->enters, 1);
  EXPECT_EQ(log->hitObjects[0].get(), target);
  EXPECT_LT(shot->transform().position().x, 1.0f);  // never through it
}

INSTANTIATE_TEST_SUITE_P(Speeds, CrossingTest,
                         ::testing::Values(CrossingCase{"slowShot", 90, 400, 0.0f},
                                           CrossingCase{"slowShotLate", 90, 400, 0.9f},
                                           CrossingCase{"slowShotEarly", 90, 400, -0.9f},
                                           CrossingCase{"fastShot", 90, 900, 0.0f},
                                           CrossingCase{"fastShotLate", 90, 900, 2.0f},
                                           CrossingCase{"fastTarget", 180, 900, 0.0f},
                                           CrossingCase{"fastTargetLate", 180, 900, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SceneryChangeCase {
  const char* name;
  float startX;  // where the wall stands at first; NaN: nowhere yet
  float wallX;   // where it stands once the shot is on its way; NaN: it is gone
};

class SceneryChangeTest : public PhysicsTest, public ::testing::WithParamInterface<SceneryChangeCase> {};

// A shot in flight meets the scenery where it stands now: moved, taken away or put up after
// the shots of earlier steps looked at it.
TEST_P(SceneryChangeTest, ShotMeetsTheSceneryWhereItIsNow) {
  const SceneryChangeCase& c = GetParam();
  Ground(4000.0f);  // wide scenery, so the wall is one small piece among it
  auto makeWall = [this](float x) {
    GameObject* g = Object("Wall", {x, 10, 0});
    AddBox(g, {1, 20, 20});
    return g;
  };
  GameObject* wall = std::isnan(c.startX) ? nullptr : makeWall(c.startX);
  Recorder* log = Shot({-60, 10, 0}, {400, 0, 0});
  GameObject* shot = &log->gameObject();
  Steps(3);  // the shot has swept past the scenery's pieces a few times
  ASSERT_LT(shot->transform().position().x, 0.0f);
  if (!wall)
    wall = makeWall(c.wallX);
  else if (std::isnan(c.wallX))
    Destroy(wall);
  else
    wall->transform().SetPosition({c.wallX, 10, 0});

  Steps(40);

  if (std::isnan(c.wallX)) {
    EXPECT_EQ(log->enters, 0);
    EXPECT_GT(shot->transform().position().x, 200.0f);
    return;
  }
  ASSERT_EQ(log->enters, 1);
  EXPECT_EQ(log->hitObjects[0].get(), wall);
  EXPECT_NEAR(shot->transform().position().x, c.wallX - 0.5f, 0.6f);  // at the face it stands at now
}

INSTANTIATE_TEST_SUITE_P(Changes, SceneryChangeTest,
                         ::testing::Values(SceneryChangeCase{"movedNearer", 300, 8},
                                           SceneryChangeCase{"movedFurther", 8, 150},
                                           SceneryChangeCase{"removed", 30, std::nanf("")},
                                           SceneryChangeCase{"putUp", std::nanf(""), 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kinematic bodies come and go among flying shots: the shots meet the one there and fly on
// where the other was.
TEST_F(PhysicsTest, ShotsMeetKinematicBodiesWhileTheyComeAndGo) {
  GameObject* gone = Object("Gone", {10, 10, 0});
  AddBox(gone, {2, 20, 20});
  AddBody(gone)->isKinematic = true;
  Recorder* log = Shot({-30, 10, 0}, {400, 0, 0});
  GameObject* shot = &log->gameObject();
  Steps(2);
  Destroy(gone);
  Steps(2);
  GameObject* there = Object("There", {60, 10, 0});
  AddBox(there, {2, 20, 20});
  AddBody(there)->isKinematic = true;

  Steps(20);

  ASSERT_EQ(log->enters, 1);
  EXPECT_EQ(log->hitObjects[0].get(), there);
  EXPECT_NEAR(shot->transform().position().x, 59.0f, 0.6f);
}

// Flies its body as a flight model does: velocity and attitude written every fixed step.
class Steer : public Component {
  VORNAL_COMPONENT(Steer)
 public:
  Quaternion attitude;
  float speed = 0.0f;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    rb->SetRotation(attitude);
    rb->SetVelocity(attitude * Vector3::forward() * speed);
  }
};

// The swept contact of a continuous body is its hit, named by the part the sweep stands for.
TEST_F(PhysicsTest, ContinuousBodyReportsItsHitOnceWithThePartThatHit) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* craft = Object("Craft", {0, 20, 0});
  AddBox(craft, {0.2f, 0.2f, 0.2f});
  BoxCollider* hull = AddBox(Object("Hull", {0, 20, 0}, craft), {2, 2, 2});
  Rigidbody* rb = AddBody(craft, 1.0f, false);
  rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
  rb->SetVelocity({0, -300, 0});

  Steps(10);

  EXPECT_EQ(groundLog->enters, 1);
  EXPECT_EQ(groundLog->first.collider.get(), hull);
  EXPECT_GT(craft->transform().position().y, 0.9f);
}

struct GroundCase {
  const char* name;
  float speed;
  float pitch;  // degrees, nose down
  float yaw;
  float height;  // start height above the valley floor's mean
  bool wall;     // a static wall 1 thick stands across the valley at z = 0
};

class GroundTest : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

// A jet that meets the ground is wrecked at its first contact, so what counts is that the
// contact comes while the body is still outside, and that it stays out for a while after.
TEST_P(GroundTest, SteeredBodyMeetsTheGroundWithoutPassingIntoIt) {
  const GroundCase& c = GetParam();
  // Rolling ground in a ring of cliffs, 512 across and centred on the origin.
  auto field = Grid(129, 4.0f, [](int x, int z) {
    bool rim = x < 2 || z < 2 || x > 126 || z > 126;
    return rim ? 80.0f : 6.0f * std::sin(x * 0.35f) * std::cos(z * 0.27f) + std::sin(1.3f * x + 0.7f * z);
  });
  GameObject* valley = Land("Valley", {-256, 0, -256}, field);
  GameObject* wall = c.wall ? Object("Wall", {0, 20, 0}) : nullptr;
  if (wall) AddBox(wall, {600, 40, 1});
  // A jet's box: larger than the body's origin and off its centre.
  GameObject* jet = Object("Jet", {0, c.height, c.wall ? -60.0f : c.pitch > 45 ? 0.0f : -200.0f});
  AddBox(jet, {10, 4, 14})->center = {0, 1, -0.3f};
  Rigidbody* rb = AddBody(jet, 1.0f, false);
  rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
  auto* steer = jet->AddComponent<Steer>();
  steer->attitude = Quaternion::Euler(c.pitch, c.yaw, 0);
  steer->speed = c.speed;
  auto* recorder = jet->AddComponent<Recorder>();

  constexpr int kHoldSteps = 25;  // half a second of pushing on after the impact
  int impact = -1;
  for (int step = 0; step < 300 && (impact < 0 || step <= impact + kHoldSteps); ++step) {
    Steps(1);
    Vector3 p = rb->position();
    ASSERT_GT(p.y - field->SampleHeight(p.x + 256, p.z + 256), 0.0f)
        << "step " << step << " at " << p.x << ", " << p.y << ", " << p.z;
    if (wall) {
      ASSERT_LT(p.z, -0.5f) << "step " << step << " inside the wall";
    }
    if (impact < 0 && recorder->enters > 0) impact = step;
  }
  ASSERT_GE(impact, 0) << "never met anything";
  EXPECT_EQ(recorder->hitObjects.front().get(), wall ? wall : valley);
}

INSTANTIATE_TEST_SUITE_P(Dives, GroundTest,
                         ::testing::Values(GroundCase{"straightDown90", 90, 90, 0, 30, false},
                                           GroundCase{"straightDown400", 400, 90, 0, 30, false},
                                           GroundCase{"shallow90", 90, 10, 0, 30, false},
                                           GroundCase{"shallow400", 400, 10, 0, 30, false},
                                           GroundCase{"wallAtAnAngle90", 90, 0, 30, 12, true},
                                           GroundCase{"wallHeadOn400", 400, 0, 0, 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TriggerCase {
  const char* name;
  bool kinematic;  // moved by MovePosition, else a dynamic body with a velocity
};

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, EnterAndExitOnceEachOnBothSides) {
  GameObject* zone = Object("Zone", {0, 0, 0});
  AddBox(zone, {2, 2, 2}, true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* mover = Object("Mover", {-5, 0, 0});
  AddSphere(mover, 0.5f);
  Rigidbody* rb = AddBody(mover, 1.0f, false);
  rb->isKinematic = GetParam().kinematic;
  auto* moverLog = mover->AddComponent<Recorder>();
  if (!rb->isKinematic) rb->SetVelocity({5, 0, 0});
  for (int i = 0; i < 100; ++i) {
    if (rb->isKinematic) rb->MovePosition(rb->position() + Vector3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_GT(mover->transform().position().x, 4.0f);
  for (Recorder* log : {zoneLog, moverLog}) {
    EXPECT_EQ(log->triggerEnters, 1);
    EXPECT_EQ(log->triggerExits, 1);
    EXPECT_GT(log->triggerStays, 10);
    EXPECT_EQ(log->enters, 0);  // a trigger never gives contacts
  }
  EXPECT_EQ(zoneLog->hitObjects[0].get(), mover);
  EXPECT_NEAR(rb->velocity().x, 5.0f, 0.01f);  // nothing bounced off the trigger
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerTest,
                         ::testing::Values(TriggerCase{"dynamic", false}, TriggerCase{"kinematic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KindChangeCase {
  const char* name;
  bool startsAsTrigger;  // the zone starts as a trigger and turns solid, else the other way
};

class KindChangeTest : public PhysicsTest, public ::testing::WithParamInterface<KindChangeCase> {};

// A pair whose collider changes kind while they touch ends the old kind and starts the new one.
TEST_P(KindChangeTest, TurningTriggerOnOrOffEndsOneKindAndStartsTheOther) {
  bool trigger = GetParam().startsAsTrigger;
  GameObject* zone = Object("Zone", {0, 0, 0});
  BoxCollider* box = AddBox(zone, {4, 1, 4}, trigger);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* crate = Object("Crate", {0.3f, 0.9f, 0});  // sunk 0.1 into the zone's top
  AddBox(crate, {1, 1, 1});
  AddBody(crate, 1.0f, false);
  auto* crateLog = crate->AddComponent<Recorder>();
  Steps(3);
  for (Recorder* log : {zoneLog, crateLog}) {
    ASSERT_EQ(trigger ? log->triggerEnters : log->enters, 1);
    ASSERT_EQ(trigger ? log->enters : log->triggerEnters, 0);
  }

  box->isTrigger = !trigger;
  Steps(1);

  for (Recorder* log : {zoneLog, crateLog}) {
    EXPECT_EQ(trigger ? log->triggerExits : log->exits, 1);  // the old kind ends
    EXPECT_EQ(trigger ? log->enters : log->triggerEnters, 1);  // the new kind starts
    EXPECT_EQ(trigger ? log->stays : log->triggerStays, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, KindChangeTest,
                         ::testing::Values(KindChangeCase{"solidToTrigger", false},
                                           KindChangeCase{"triggerToSolid", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NeighbourCase {
  const char* name;
  bool added;  // the box is made while the mover flies, else it is moved into the mover's way
};

class NeighbourTest : public PhysicsTest, public ::testing::WithParamInterface<NeighbourCase> {};

// A moving body is met by scenery that comes to rest close ahead of it while it flies: made
// there, or moved there from far away.
TEST_P(NeighbourTest, SceneryThatSettlesAheadOfAMoverIsMet) {
  GameObject* passed = Object("Passed", {2, 0, 0});
  AddBox(passed, {1, 1, 1}, true);
  GameObject* mover = Object("Mover", {0, 0, 0});
  AddSphere(mover, 0.5f);
  AddBody(mover, 1.0f, false)->SetVelocity({5, 0, 0});
  auto* moverLog = mover->AddComponent<Recorder>();
  GameObject* box = nullptr;
  if (!GetParam().added) {
    box = Object("Box", {6, 0, 400});
    AddBox(box, {1, 1, 1}, true);
  }
  Steps(10);
  if (GetParam().added) {
    box = Object("Box", {6, 0, 0});
    AddBox(box, {1, 1, 1}, true);
  } else {
    box->transform().SetPosition({6, 0, 0});
  }
  auto* boxLog = box->AddComponent<Recorder>();
  Steps(90);
  EXPECT_GT(mover->transform().position().x, 8.0f);
  EXPECT_EQ(moverLog->triggerEnters, 2);  // the box passed on the way, then this one
  EXPECT_EQ(boxLog->triggerEnters, 1);
  EXPECT_EQ(boxLog->triggerExits, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, NeighbourTest,
                         ::testing::Values(NeighbourCase{"made", true}, NeighbourCase{"moved", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerOnAMovingBodyRidesWithIt) {
  GameObject* post = Object("Post", {0, 0, 0});
  AddBox(post, {1, 1, 1});
  auto* postLog = post->AddComponent<Recorder>();
  GameObject* craft = Object("Craft", {-10, 0, 3});
  AddBox(craft, {1, 1, 1});
  AddBody(craft, 1.0f, false)->SetVelocity({10, 0, 0});
  GameObject* sensor = Object("Sensor", {-10, 0, 0}, craft);  // 3 to the craft's side
  AddBox(sensor, {1, 1, 1}, true);
  auto* sensorLog = sensor->AddComponent<Recorder>();
  Steps(100);
  EXPECT_EQ(sensorLog->triggerEnters, 1);
  EXPECT_EQ(sensorLog->triggerExits, 1);
  EXPECT_EQ(postLog->triggerEnters, 1);
  EXPECT_EQ(postLog->enters, 0);
}

TEST_F(PhysicsTest, IgnoredPairNeverReportsContact) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  // One pair ignored before the first step; one from the Start of a shot made inside a
  // fixed update, which must run before the shot's first step.
  GameObject* ghost = Object("Ghost", {-2, 2, 0});
  AddBox(ghost, {1, 1, 1});
  AddBody(ghost);
  auto* ghostLog = ghost->AddComponent<Recorder>();
  Physics::IgnoreCollision(*ghost->GetComponent<Collider>(), *ground->GetComponent<Collider>());
  auto* spawner = Object("Gun", {0, 0, 0})->AddComponent<Spawner>();
  spawner->ground = ground->GetComponent<Collider>();
  GameObject* crate = Object("Crate", {0, 2, 0});
  AddBox(crate, {1, 1, 1});
  AddBody(crate);

  Steps(100);

  EXPECT_LT(ghost->transform().position().y, -5.0f);
  GameObject* shot = spawner->shot.get();
  ASSERT_TRUE(shot);
  EXPECT_LT(shot->transform().position().y, -5.0f);
  EXPECT_EQ(ghostLog->calls(), 0);
  EXPECT_EQ(shot->GetComponent<Recorder>()->calls(), 0);
  EXPECT_EQ(groundLog->enters, 1);  // the crate only
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_TRUE(Physics::GetIgnoreCollision(*ground->GetComponent<Collider>(), *ghost->GetComponent<Collider>()));

  // Lifted again, the pair touches again.
  GameObject* late = Object("Late", {6, 0.45f, 0});
  AddBox(late, {1, 1, 1});
  AddBody(late);
  auto* lateLog = late->AddComponent<Recorder>();
  Physics::IgnoreCollision(*late->GetComponent<Collider>(), *ground->GetComponent<Collider>());
  Steps(2);
  Physics::IgnoreCollision(*late->GetComponent<Collider>(), *ground->GetComponent<Collider>(), false);
  Steps(30);
  EXPECT_EQ(lateLog->enters, 1);
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApart) {
  Ground();
  GameObject* crate = Object("Crate", {0, 2, 0});
  crate->SetLayer(9);
  AddBox(crate, {1, 1, 1});
  AddBody(crate);
  Physics::IgnoreLayerCollision(0, 9);
  Steps(60);
  EXPECT_LT(crate->transform().position().y, -2.0f);
  Physics::IgnoreLayerCollision(0, 9, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
}

struct PartLayerCase {
  const char* name;
  int bodyLayer, footLayer;  // the ground is on layer 9, and layers 8 and 9 never touch
  bool held;                 // whether the ground holds the body up
};

class PartLayerTest : public PhysicsTest, public ::testing::WithParamInterface<PartLayerCase> {};

// A body's colliders touch by their own layers, not the body's.
TEST_P(PartLayerTest, BodyPartsCollideByTheirOwnLayers) {
  GameObject* ground = Ground();
  ground->SetLayer(9);
  GameObject* body = Object("Body", {0, 2, 0});
  body->SetLayer(GetParam().bodyLayer);
  AddBody(body);
  GameObject* foot = Object("Foot", {0, 1, 0}, body);
  foot->SetLayer(GetParam().footLayer);
  AddBox(foot, {1, 1, 1});
  Physics::IgnoreLayerCollision(8, 9);
  Steps(60);
  if (GetParam().held)
    EXPECT_NEAR(foot->transform().position().y, 0.5f, 0.03f);
  else
    EXPECT_LT(foot->transform().position().y, -2.0f);
  Physics::IgnoreLayerCollision(8, 9, false);
}

INSTANTIATE_TEST_SUITE_P(Layers, PartLayerTest,
                         ::testing::Values(PartLayerCase{"footOnAnIgnoredLayer", 0, 8, false},
                                           PartLayerCase{"bodyOnAnIgnoredLayer", 8, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DestroyCase {
  const char* name;
  bool deactivate;  // switch the object off instead of destroying it
};

class DestroyInCallbackTest : public PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInCallbackTest, ObjectGoneInsideItsOwnContactGetsNothingMore) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  std::vector<Ref<GameObject>> shells;
  std::vector<int> laterCalls(3, 0);
  for (int i = 0; i < 3; ++i) {
    GameObject* shell = Object("Shell", {2.0f * i, 1 + 0.5f * i, 0});
    AddBox(shell, {1, 1, 1});
    AddSphere(shell, 0.6f);  // two colliders: two contacts in the same step
    AddBody(shell);
    auto* first = shell->AddComponent<Recorder>();
    bool off = GetParam().deactivate;
    first->onEnter = [off](Recorder& r) {
      if (off)
        r.gameObject().SetActive(false);
      else
        Destroy(&r.gameObject());
    };
    shell->AddComponent<Recorder>()->tally = &laterCalls[i];
    shells.emplace_back(shell);
  }
  Steps(60);
  for (std::size_t i = 0; i < shells.size(); ++i) {
    EXPECT_EQ(laterCalls[i], 0) << i;  // the component after the one that ended it
    EXPECT_EQ(static_cast<bool>(shells[i]), GetParam().deactivate) << i;
  }
  EXPECT_GE(groundLog->enters, 3);
  EXPECT_EQ(Physics::OverlapSphere({2, 0.5f, 0}, 3).size(), 1u);  // only the ground is left
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyInCallbackTest,
                         ::testing::Values(DestroyCase{"destroy", false}, DestroyCase{"deactivate", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ReceiverSwitchingOffTheOtherObjectStopsItsDelivery) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* crate = Object("Crate", {0, 1, 0});
  AddBox(crate, {1, 1, 1});
  AddBody(crate);
  auto* crateLog = crate->AddComponent<Recorder>();
  Ref<GameObject> crateRef(crate);
  groundLog->onEnter = [crateRef](Recorder&) {
    if (GameObject* c = crateRef.get()) c->SetActive(false);
  };
  Steps(60);
  // Whichever side hears first, the crate ends up off and nothing crashes.
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_LE(crateLog->enters, 1);
  EXPECT_EQ(crateLog->stays, 0);
  EXPECT_EQ(groundLog->enters, 1);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, LeavingByDeactivationOrDestructionEndsTheOverlap) {
  GameObject* zone = Object("Zone", {0, 0, 0});
  AddBox(zone, {4, 4, 4}, true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  auto make = [&](float x) {
    GameObject* g = Object("Visitor", {x, 0, 0});
    AddSphere(g, 0.5f);
    AddBody(g, 1.0f, false);
    return g;
  };
  GameObject* parked = make(-1);
  GameObject* doomed = make(1);
  Steps(5);
  EXPECT_EQ(zoneLog->triggerEnters, 2);

  parked->SetActive(false);  // an exit for the zone: the visitor still exists
  Destroy(doomed);           // no exit: there is no collider left to name
  Steps(5);
  EXPECT_EQ(zoneLog->triggerExits, 1);
  int stays = zoneLog->triggerStays;
  Steps(5);
  EXPECT_EQ(zoneLog->triggerStays, stays);

  parked->SetActive(true);
  Steps(2);
  EXPECT_EQ(zoneLog->triggerEnters, 3);
}

TEST_F(PhysicsTest, StaticColliderMovedByGameCodeMovesInTheNextStep) {
  GameObject* wall = Object("Wall", {0, 0, 10});
  AddBox(wall, {4, 4, 1});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  wall->transform().SetPosition({0, 0, 20});
  wall->transform().SetLocalScale({1, 1, 2});
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 19.0f, 1e-3f);
}

TEST_F(PhysicsTest, ShapeFieldsChangedAtRunTimeTakeEffectInTheNextStep) {
  GameObject* wall = Object("Wall", {0, 0, 10});
  BoxCollider* box = AddBox(wall, {4, 4, 1});
  Steps(1);
  box->size = {4, 4, 3};
  box->ShapeChanged();
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  box->center = {0, 0, 2};
  box->ShapeChanged();
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100, hit));
  EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
}

}  // namespace

// A contact hook that throws costs that one call: the next component on the object is
// told, and the contact's later phases still come.
TEST_F(PhysicsTest, AContactHookThatThrowsLeavesTheOtherReceiversAndLaterPhases) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger" : "collision");
    World::Get().Clear();
    std::vector<Fault> faults;
    Faults::ResetForTests();
    Faults::SetReporter([&](const Fault& f) { faults.push_back(f); });
    GameObject* post = Object("Post", {0, 0, 0});
    AddBox(post, {1, 1, 1}, trigger);
    auto* throwing = post->AddComponent<Recorder>();
    throwing->onEnter = [](Recorder&) { throw std::runtime_error("bad contact"); };
    auto* next = post->AddComponent<Recorder>();
    GameObject* craft = Object("Craft", {-3, 0, 0});
    AddBox(craft, {1, 1, 1});
    AddBody(craft, 1.0f, false)->SetVelocity({10, 0, 0});
    testing::internal::CaptureStderr();
    Steps(60);
    std::string log = testing::internal::GetCapturedStderr();
    Faults::SetReporter(nullptr);

    EXPECT_EQ(trigger ? next->triggerEnters : next->enters, 1);
    EXPECT_GT(throwing->calls(), 1);
    ASSERT_EQ(faults.size(), 1u);
    std::string hook = trigger ? "OnTriggerEnter" : "OnCollisionEnter";
    EXPECT_EQ(faults[0].hook, hook);
    EXPECT_NE(log.find("/Post: Recorder." + hook + " threw: bad contact"), std::string::npos) << log;
  }
}
