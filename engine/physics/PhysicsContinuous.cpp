// Continuous detection: fast bodies of any shape are swept along each step so they cannot pass through thin colliders.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

namespace {

// The nearest thing a continuous body's sphere meets on its way, by the pair rules.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const PhysicsWorld& w, const btCollisionObject& me, const btVector3& from, const btVector3& to,
                float allowedPenetration)
      : ClosestConvexResultCallback(from, to), w_(w), me_(me), allowed_(allowedPenetration) {
    auto* body = static_cast<const BodyRecord*>(me.getUserPointer());
    if (body->sweepSolid < static_cast<int>(body->solids.size())) self_ = body->solids[body->sweepSolid];
    m_collisionFilterGroup = me.getBroadphaseHandle()->m_collisionFilterGroup;
    m_collisionFilterMask = me.getBroadphaseHandle()->m_collisionFilterMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ClosestConvexResultCallback::needsCollision(proxy) && other != &me_ && other->hasContactResponse() &&
           w_.ShouldCollide(&me_, other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Motion along or away from a surface is no impact: a body on the ground can slide.
    if (n.dot(m_convexToWorld - m_convexFromWorld) >= -allowed_) return 1.0f;
    // A part the swept collider may not touch (by layers or exemption) lets it pass.
    int part = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* other = w_.ColliderOf(r.m_hitCollisionObject, part);
    if (self_ && other && !w_.PartsMayTouch(*self_, *other)) return 1.0f;
    btScalar fraction = ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    hitCollider = other;
    return fraction;
  }

  ColliderRecord* hitCollider = nullptr;  // the part of the nearest hit

 private:
  const PhysicsWorld& w_;
  const btCollisionObject& me_;
  const ColliderRecord* self_ = nullptr;  // the collider the swept sphere stands for
  float allowed_;
};

// Continuous detection for any body, whatever its shape (Bullet's own sweep takes convex
// bodies only): a sphere inside the body's bulkiest solid is swept along the step's motion.
// Before the solver, a hit becomes a contact ahead, so the solver takes out the velocity
// into it; after the solver, a body still headed into something stops where it meets it.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config, const PhysicsWorld& owner)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
        owner_(owner),
        dbvt_(dynamic_cast<btDbvtBroadphase*>(broadphase)) {}
  // Lets the contact pass see the swept contacts of continuous bodies.
  const btAlignedObjectArray<btPersistentManifold*>& predictive() const { return m_predictiveManifolds; }

 protected:
  void createPredictiveContacts(btScalar dt) override {
    releasePredictiveContacts();
    memos_.resize(m_nonStaticRigidBodies.size());
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      btTransform to;
      Hit hit;
      bool met = SweepStep(body, dt, to, hit);
      Remember(memos_[i], body, to, hit);
      if (!met) continue;
      btVector3 travel = (hit.to - hit.from) * hit.fraction;
      btVector3 atHit = hit.from + travel;
      btPersistentManifold* m = m_dispatcher1->getNewManifold(&body, hit.object);
      m_predictiveManifolds.push_back(m);
      btManifoldPoint point(hit.centre, hit.object->getWorldTransform().inverse() * atHit, hit.normal,
                            travel.dot(-hit.normal));
      btManifoldPoint& pt = m->getContactPoint(m->addManifoldPoint(point, true));
      pt.m_combinedRestitution = 0.0f;
      pt.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.object);
      pt.m_positionWorldOnA = hit.from;
      pt.m_positionWorldOnB = atHit;
      pt.m_index1 = PartIndex(hit);
    }
  }

  void integrateTransforms(btScalar dt) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      body.setHitFraction(1.0f);
      if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
      btTransform to;
      Hit hit;
      if (SweepStep(body, dt, to, hit, i < static_cast<int>(memos_.size()) ? &memos_[i] : nullptr)) {
        body.predictIntegratedTransform(dt * hit.fraction, to);
        body.setHitFraction(0.0f);
      }
      body.proceedToTransform(to);
    }
  }

 private:
  struct Hit {
    btVector3 centre, from, to;  // the sphere's centre in body space, and where it goes this step
    float fraction = 1.0f;
    btVector3 normal;
    const btCollisionObject* object = nullptr;
    ColliderRecord* collider = nullptr;  // the collider met, a compound's part included
    bool swept = false;                  // whether the sphere was swept at all
  };

  // A body's sweep before the solver, kept for the sweep after it: when the body still
  // starts and ends its step at the same poses and no other body is near its path, the
  // second sweep meets exactly the same scenery and gets the same answer.
  struct Memo {
    bool valid = false;
    btTransform from, to;
    Hit hit;
  };

  // Which of a body's solids the sweep met, for the contact report; -1 when it is not one.
  static int PartIndex(const Hit& hit) {
    const BodyRecord* owner = hit.collider ? hit.collider->owner : nullptr;
    if (!owner) return -1;
    auto it = std::find(owner->solids.begin(), owner->solids.end(), hit.collider);
    return it == owner->solids.end() ? -1 : static_cast<int>(it - owner->solids.begin());
  }

  // Where a moving body would get to this step (`to`), and whether its sphere meets
  // something on the way. `memo`: this step's earlier sweep, which may still hold.
  bool SweepStep(btRigidBody& body, btScalar dt, btTransform& to, Hit& hit, const Memo* memo = nullptr) {
    body.setHitFraction(1.0f);
    to = body.getWorldTransform();
    if (!body.isActive() || body.isStaticOrKinematicObject()) return false;
    body.predictIntegratedTransform(dt, to);
    if (memo && memo->valid && memo->from == body.getWorldTransform() && memo->to == to &&
        !OtherBodyNear(body, memo->hit)) {
      hit = memo->hit;
      return hit.object != nullptr;
    }
    return Sweep(body, to, hit);
  }

  void Remember(Memo& memo, const btRigidBody& body, const btTransform& to, const Hit& hit) const {
    memo.valid = hit.swept && !OtherBodyNear(body, hit);
    if (!memo.valid) return;
    memo.from = body.getWorldTransform();
    memo.to = to;
    memo.hit = hit;
  }

  // Whether another body's broadphase bounds come near the swept sphere's path: only
  // bodies move within a step, the scenery stays where the last sweep met it.
  bool OtherBodyNear(const btRigidBody& body, const Hit& hit) const {
    if (!dbvt_) return true;
    float reach = body.getCcdSweptSphereRadius() * 1.01f + 0.01f;
    btVector3 lo = hit.from, hi = hit.from;
    lo.setMin(hit.to);
    hi.setMax(hit.to);
    btVector3 pad(reach, reach, reach);
    btDbvtVolume path = btDbvtVolume::FromMM(lo - pad, hi + pad);
    for (int j = 0; j < m_nonStaticRigidBodies.size(); ++j) {
      const btRigidBody* other = m_nonStaticRigidBodies[j];
      auto* proxy = static_cast<const btDbvtProxy*>(other->getBroadphaseHandle());
      if (other == &body || !proxy) continue;
      if (!proxy->leaf || Intersect(proxy->leaf->volume, path)) return true;
    }
    return false;
  }

  // Whether the body's sphere, moving on to `to`, meets something before it gets there.
  bool Sweep(const btRigidBody& body, const btTransform& to, Hit& hit) {
    float radius = body.getCcdSweptSphereRadius();
    if (!getDispatchInfo().m_useContinuous || radius <= 0.0f || body.getUserIndex() != kBodyObject) return false;
    hit.centre = static_cast<const BodyRecord*>(body.getUserPointer())->sweepCentre;
    hit.from = body.getWorldTransform() * hit.centre;
    hit.to = to * hit.centre;
    if ((hit.to - hit.from).length2() <= body.getCcdSquareMotionThreshold()) return false;
    hit.swept = true;
    btSphereShape sphere(radius);
    SweepCallback cb(owner_, body, hit.from, hit.to, getDispatchInfo().m_allowedCcdPenetration);
    convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), hit.from),
                    btTransform(btQuaternion::getIdentity(), hit.to), cb);
    if (cb.hasHit() && cb.m_closestHitFraction < 1.0f) {
      hit.fraction = cb.m_closestHitFraction;
      hit.normal = cb.m_hitNormalWorld.normalized();
      hit.object = cb.m_hitCollisionObject;
      hit.collider = cb.hitCollider;
    }
    return hit.object != nullptr;
  }


  const PhysicsWorld& owner_;
  btDbvtBroadphase* dbvt_;  // null: bodies' bounds unknown, every sweep runs
  std::vector<Memo> memos_;  // by index in m_nonStaticRigidBodies, this step's
};

}  // namespace

std::unique_ptr<btDiscreteDynamicsWorld> physics_detail::MakeDynamicsWorld(btDispatcher* dispatcher,
                                                                           btBroadphaseInterface* broadphase,
                                                                           btConstraintSolver* solver,
                                                                           btCollisionConfiguration* config,
                                                                           const PhysicsWorld& owner) {
  return std::make_unique<DynamicsWorld>(dispatcher, broadphase, solver, config, owner);
}

const btAlignedObjectArray<btPersistentManifold*>& physics_detail::PredictiveManifolds(
    const btDiscreteDynamicsWorld& world) {
  return static_cast<const DynamicsWorld&>(world).predictive();
}

// The swept sphere sits in the solid with the thickest bounds, well inside it, and is swept
// once the body moves more than half the sphere's size in a step.
void physics_detail::SizeSweep(BodyRecord& b) {
  float inner = 0.0f;
  b.sweepSolid = 0;
  b.sweepCentre = btVector3(0, 0, 0);
  for (std::size_t i = 0; i < b.solids.size(); ++i) {
    btVector3 lo, hi;
    b.solids[i]->shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float thickness = std::min({half.x(), half.y(), half.z()});
    if (thickness <= inner) continue;
    inner = thickness;
    b.sweepSolid = static_cast<int>(i);
    b.sweepCentre = b.solids[i]->local * ((lo + hi) * 0.5f);
  }
  b.body->setCcdMotionThreshold(inner * 0.5f);
  b.body->setCcdSweptSphereRadius(inner * 0.9f);
}

}  // namespace engine
