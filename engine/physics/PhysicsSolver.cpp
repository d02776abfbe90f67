// The constraint solver: Bullet's, with two shortcuts that leave every result as it was.
// A body no contact point or constraint of the group names is moved on here, as the solver would
// (its velocities plus the step's forces), instead of going through the solver's set-up and
// write-back; and a body that neither spins nor is turned is spared the gyroscopic
// correction, which would come out as zero and change nothing.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsDetail.h"

namespace engine {

namespace {

bool AllZero(const btVector3& v) { return v.x() == 0.0f && v.y() == 0.0f && v.z() == 0.0f; }

// +0 in every part, to the bit: the torque's impulse then comes out +0, and adding a zero
// correction of either sign leaves it +0.
bool PlusZero(const btVector3& v) {
  auto plusZero = [](btScalar x) { return std::bit_cast<std::uint32_t>(x) == 0u; };
  return plusZero(v.x()) && plusZero(v.y()) && plusZero(v.z());
}

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// Whether the gyroscopic correction would come out as a zero for the body.
bool NoGyroscopicTurn(const btRigidBody& body) {
  return AllZero(body.getAngularVelocity()) && PlusZero(body.getTotalTorque()) && Finite(body.getLocalInertia()) &&
         Finite(body.getInvInertiaDiagLocal());
}

constexpr int kOtherGyroscopicFlags = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD;

class Solver : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroup(btCollisionObject** bodies, int count, btPersistentManifold** manifolds, int manifoldCount,
                      btTypedConstraint** constraints, int constraintCount, const btContactSolverInfo& info,
                      btIDebugDraw* debug, btDispatcher* dispatcher) override {
    // A manifold without points gives the solver nothing to do: it is left out, so the bodies
    // it names may be free.
    named_.clear();
    touching_.clear();
    for (int i = 0; i < manifoldCount; ++i) {
      if (manifolds[i]->getNumContacts() == 0) continue;
      touching_.push_back(manifolds[i]);
      named_.push_back(manifolds[i]->getBody0());
      named_.push_back(manifolds[i]->getBody1());
    }
    for (int i = 0; i < constraintCount; ++i) {
      named_.push_back(&constraints[i]->getRigidBodyA());
      named_.push_back(&constraints[i]->getRigidBodyB());
    }
    std::sort(named_.begin(), named_.end());
    kept_.clear();
    free_.clear();
    for (int i = 0; i < count; ++i) {
      btRigidBody* body = btRigidBody::upcast(bodies[i]);
      bool free = body && body->getInvMass() != 0.0f && !(body->getFlags() & kOtherGyroscopicFlags) &&
                  !std::binary_search(named_.begin(), named_.end(), static_cast<const btCollisionObject*>(body));
      if (free)
        free_.push_back(body);
      else
        kept_.push_back(bodies[i]);
    }
    if (!kept_.empty() || !touching_.empty() || constraintCount > 0)
      btSequentialImpulseConstraintSolver::solveGroup(kept_.data(), static_cast<int>(kept_.size()), touching_.data(),
                                                      static_cast<int>(touching_.size()), constraints, constraintCount,
                                                      info, debug, dispatcher);
    for (btRigidBody* body : free_) MoveFree(*body, info.m_timeStep);
    return 0.0f;
  }

 protected:
  void convertBodies(btCollisionObject** bodies, int count, const btContactSolverInfo& info) override {
    spared_.clear();
    for (int i = 0; i < count; ++i) {
      btRigidBody* body = btRigidBody::upcast(bodies[i]);
      if (!body || !(body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) || !NoGyroscopicTurn(*body)) continue;
      body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      spared_.push_back(body);
    }
    btSequentialImpulseConstraintSolver::convertBodies(bodies, count, info);
    for (btRigidBody* body : spared_) body->setFlags(body->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  }

 private:
  // What the solver's set-up and write-back do to a body nothing pushes on, in the same
  // order of operations: each velocity plus a zero change, plus the step's force or torque.
  static void MoveFree(btRigidBody& body, btScalar dt) {
    btVector3 force = body.getTotalForce() * body.getInvMass() * dt;
    btVector3 torque = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
    if ((body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) && !NoGyroscopicTurn(body))
      torque += body.computeGyroscopicImpulseImplicit_Body(dt);
    const btVector3 noChange(0.0f, 0.0f, 0.0f);
    btVector3 linear = body.getLinearVelocity();
    linear += noChange;
    btVector3 angular = body.getAngularVelocity();
    angular += noChange;
    body.setLinearVelocity(linear + force);
    body.setAngularVelocity(angular + torque);
    body.setCompanionId(-1);
  }

  std::vector<const btCollisionObject*> named_;  // the bodies the group's contacts and constraints name
  std::vector<btPersistentManifold*> touching_;   // the group's manifolds that hold points
  std::vector<btCollisionObject*> kept_;
  std::vector<btRigidBody*> free_;
  std::vector<btRigidBody*> spared_;
};

}  // namespace

std::unique_ptr<btSequentialImpulseConstraintSolver> physics_detail::MakeSolver() { return std::make_unique<Solver>(); }

}  // namespace engine
