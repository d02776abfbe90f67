// The physics world's own step (its solver, damping and motion prediction) against Bullet's
// stock one: the same scene must come out the same to the bit, step after step, as the
// game's recorded runs depend on it.
#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsDetail.h"

using namespace physicstest;

namespace {

struct BodySpec {
  const char* name;
  btScalar mass;
  btVector3 position, velocity, spin;
  btScalar linearDamping, angularDamping;
  bool gravity;
  bool pushed;  // a force and a torque every step
  bool box;     // else a sphere
};

// A sphere landing on the ground (a contact for the solver), free bodies spinning or not,
// with and without drag, one pushed every step, one whose velocity holds signed zeros.
const BodySpec kBodies[] = {
    {"lands", 1.0f, {0, 1.2f, 0}, {0, -2, 0}, {0, 0, 0}, 0.0f, 0.0f, true, false, false},
    {"spinsWithDrag", 2.0f, {10, 5, 0}, {3, 0, 1}, {0.3f, 1.2f, -0.4f}, 0.1f, 0.2f, false, false, true},
    {"fastShot", 0.1f, {-20, 5, 0}, {400, 0, 0}, {0, 0, 0}, 0.0f, 0.0f, false, false, false},
    {"pushed", 3.0f, {0, 8, 20}, {0, 0, 0}, {0, 0, 0}, 0.05f, 0.05f, false, true, true},
    {"signedZeros", 1.0f, {0, 30, -20}, {-0.0f, 5, -0.0f}, {-0.0f, 0, -0.0f}, 0.0f, 0.0f, true, false, false},
    {"fallsSpinning", 1.5f, {5, 15, 5}, {0, 0, 0}, {2, -1, 0.5f}, 0.0f, 0.3f, true, false, true},
    {"steadySpin", 1.0f, {15, 10, -15}, {1, 0, 0}, {0, 3, 0}, 0.0f, 0.0f, false, false, false},
    // Two boxes that land on each other: their contacts depend on the order of the bodies.
    {"stackLow", 1.0f, {-8, 0.35f, 8}, {0, 0, 0}, {0, 0, 0}, 0.0f, 0.0f, true, false, true},
    {"stackHigh", 1.0f, {-8, 1.0f, 8.2f}, {0, 0, 0}, {0, 0, 0}, 0.0f, 0.0f, true, false, true},
    // Flies into both boxes of the stack at once: one search of the moving set finds two new pairs.
    {"hitsStack", 1.0f, {-8, 0.7f, 2}, {0, 0, 40}, {0, 0, 0}, 0.0f, 0.0f, false, false, false},
};
// Scenery added between the bodies, one piece taken away later, then a body: the world must
// keep Bullet's order of its objects through both.
constexpr std::size_t kWallAfter = 2, kSecondWallAfter = 5;  // bodies added before each wall
constexpr int kWallGoes = 100;    // the step the first wall is taken away
constexpr int kBodyGoes = 150;    // ...and the body "spinsWithDrag"
constexpr std::size_t kGoneBody = 1;

struct Scene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape groundShape{btVector3(50, 1, 50)}, boxShape{btVector3(0.5f, 0.3f, 1.0f)};
  btSphereShape sphereShape{0.5f};
  btCollisionObject ground, wallA, wallB;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<engine::BodyRecord>> records;

  // `resting`: as the physics world sets up: scenery asleep, only awake objects' bounds updated.
  // `ownBroadphase`: ours also has the world's broadphase instead of Bullet's.
  Scene(bool ours, bool resting, bool ownBroadphase) {
    if (ours && ownBroadphase)
      broadphase = engine::physics_detail::MakeBroadphase();
    else
      broadphase = std::make_unique<btDbvtBroadphase>();
    if (ours) {
      solver = engine::physics_detail::MakeSolver();
      world = engine::physics_detail::MakeDynamicsWorld(&dispatcher, broadphase.get(), solver.get(), &config,
                                                        *engine::PhysicsWorld::Instance());
    } else {
      solver = std::make_unique<btSequentialImpulseConstraintSolver>();
      world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(), solver.get(), &config);
    }
    world->setGravity(btVector3(0, -9.81f, 0));
    world->setForceUpdateAllAabbs(!resting);
    for (btCollisionObject* o : {&ground, &wallA, &wallB})
      if (resting) o->setActivationState(ISLAND_SLEEPING);
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    world->addCollisionObject(&ground);
    wallA.setCollisionShape(&boxShape);
    wallA.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(30, 2, 30)));
    wallB.setCollisionShape(&boxShape);
    wallB.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-30, 2, -30)));
    for (const BodySpec& s : kBodies) {
      if (bodies.size() == kWallAfter) world->addCollisionObject(&wallA);
      if (bodies.size() == kSecondWallAfter) world->addCollisionObject(&wallB);
      btCollisionShape* shape = s.box ? static_cast<btCollisionShape*>(&boxShape) : &sphereShape;
      btVector3 inertia;
      shape->calculateLocalInertia(s.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, shape, inertia);
      info.m_startWorldTransform.setOrigin(s.position);
      auto body = std::make_unique<btRigidBody>(info);
      body->setLinearVelocity(s.velocity);
      body->setAngularVelocity(s.spin);
      body->setDamping(s.linearDamping, s.angularDamping);
      body->setActivationState(DISABLE_DEACTIVATION);
      if (ours) {
        // As the physics world marks its bodies; no swept sphere, so no sweeps.
        records.push_back(std::make_unique<engine::BodyRecord>());
        body->setUserPointer(records.back().get());
        body->setUserIndex(engine::physics_detail::kBodyObject);
      }
      world->addRigidBody(body.get());
      if (!s.gravity) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
      }
      bodies.push_back(std::move(body));
    }
  }
  ~Scene() {
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (i != kGoneBody) world->removeRigidBody(bodies[i].get());
    world->removeCollisionObject(&wallB);
    world->removeCollisionObject(&ground);
  }

  void Step(int n) {
    if (n == kWallGoes) world->removeCollisionObject(&wallA);
    if (n == kBodyGoes) world->removeRigidBody(bodies[kGoneBody].get());
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (kBodies[i].pushed) {
        bodies[i]->applyCentralForce(btVector3(4, 1, -2) * static_cast<btScalar>(n % 7));
        bodies[i]->applyTorque(btVector3(0.5f, -0.25f, 1) * static_cast<btScalar>(n % 5));
      }
    world->stepSimulation(0.02f, 0, 0.02f);
  }
};

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a.x(), &b.x(), 3 * sizeof(btScalar)) == 0; }

// The broadphase's pairs by proxy id, in the order the narrowphase takes them.
std::vector<std::pair<int, int>> PairsOf(btBroadphaseInterface& broadphase) {
  std::vector<std::pair<int, int>> out;
  btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) out.emplace_back(pairs[i].m_pProxy0->getUid(), pairs[i].m_pProxy1->getUid());
  return out;
}

struct SetUpCase {
  const char* name;
  bool resting;
  bool ownBroadphase;
};

class StepTest : public PhysicsTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(StepTest, OwnStepMatchesBulletsToTheBit) {
  Scene stock(false, GetParam().resting, false), ours(true, GetParam().resting, GetParam().ownBroadphase);
  for (int n = 0; n < 300; ++n) {
    stock.Step(n);
    ours.Step(n);
    ASSERT_EQ(PairsOf(*stock.broadphase), PairsOf(*ours.broadphase)) << "after step " << n;
    for (std::size_t i = 0; i < stock.bodies.size(); ++i) {
      if (i == kGoneBody && n >= kBodyGoes) continue;
      const btRigidBody& a = *stock.bodies[i];
      const btRigidBody& b = *ours.bodies[i];
      const btTransform& ta = a.getWorldTransform();
      const btTransform& tb = b.getWorldTransform();
      bool same = SameBits(a.getLinearVelocity(), b.getLinearVelocity()) &&
                  SameBits(a.getAngularVelocity(), b.getAngularVelocity()) &&
                  SameBits(ta.getOrigin(), tb.getOrigin());
      for (int r = 0; r < 3; ++r) same = same && SameBits(ta.getBasis()[r], tb.getBasis()[r]);
      ASSERT_TRUE(same) << kBodies[i].name << " after step " << n;
    }
  }
  // The lander did meet the ground, so the solver had a contact to work on.
  EXPECT_NEAR(stock.bodies[0]->getWorldTransform().getOrigin().y(), 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(SetUps, StepTest,
                         ::testing::Values(SetUpCase{"restingScenery", true, false}, SetUpCase{"bulletDefaults", false, false},
                                           SetUpCase{"ownBroadphase", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
