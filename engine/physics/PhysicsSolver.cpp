// The constraint solver: Bullet's, except that a body that neither spins nor is turned is
// spared the gyroscopic correction, which would come out as zero and change nothing.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/physics/PhysicsDetail.h"

namespace engine {

namespace {

bool AllZero(const btVector3& v) { return v.x() == 0.0f && v.y() == 0.0f && v.z() == 0.0f; }

// +0 in every part, to the bit: the torque's impulse then comes out +0, and adding a zero
// correction of either sign leaves it +0.
bool PlusZero(const btVector3& v) {
  static const btScalar zero[3] = {0.0f, 0.0f, 0.0f};
  return std::memcmp(&v.x(), zero, sizeof zero) == 0;
}

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

class Solver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertBodies(btCollisionObject** bodies, int count, const btContactSolverInfo& info) override {
    spared_.clear();
    for (int i = 0; i < count; ++i) {
      btRigidBody* body = btRigidBody::upcast(bodies[i]);
      if (!body || !(body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)) continue;
      if (!AllZero(body->getAngularVelocity()) || !PlusZero(body->getTotalTorque()) ||
          !Finite(body->getLocalInertia()) || !Finite(body->getInvInertiaDiagLocal()))
        continue;
      body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      spared_.push_back(body);
    }
    btSequentialImpulseConstraintSolver::convertBodies(bodies, count, info);
    for (btRigidBody* body : spared_) body->setFlags(body->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  }

 private:
  std::vector<btRigidBody*> spared_;
};

}  // namespace

std::unique_ptr<btSequentialImpulseConstraintSolver> physics_detail::MakeSolver() { return std::make_unique<Solver>(); }

}  // namespace engine
