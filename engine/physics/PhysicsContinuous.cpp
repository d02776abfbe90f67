// The dynamics world: continuous detection (fast bodies of any shape are swept along each step
// so they cannot pass through thin colliders), and Bullet's motion steps with what they can
// reuse kept, giving Bullet's own results.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

namespace {

// Whether two numbers are the same to the bit (a zero's sign and a NaN's payload included).
bool SameBits(btScalar a, btScalar b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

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
    if (r.m_hitCollisionObject != lastCaller_) {
      lastCaller_ = r.m_hitCollisionObject;
      ++callers;
    }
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
  int callers = 0;                         // how many objects had a say, accepted or not
  const btCollisionObject* caller() const { return lastCaller_; }  // the last of them
  const btCollisionObject& self() const { return me_; }

 private:
  const btCollisionObject* lastCaller_ = nullptr;
  const PhysicsWorld& w_;
  const btCollisionObject& me_;
  const ColliderRecord* self_ = nullptr;  // the collider the swept sphere stands for
  float allowed_;
};

// The scenery (every object that is not a body) by where it stands, so a sweep looks only at
// the pieces near its path: a grid over the ground plane holds the small pieces, a list the
// few that span much of the arena (ground, walls, ceiling).
class SceneryIndex {
 public:
  void Build(const btCollisionObjectArray& objects) {
    pieces_.clear();
    large_.clear();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      if (!o->isStaticObject() || btRigidBody::upcast(o) || !o->getBroadphaseHandle()) continue;
      pieces_.push_back(o);
      lo.setMin(o->getBroadphaseHandle()->m_aabbMin);
      hi.setMax(o->getBroadphaseHandle()->m_aabbMax);
    }
    cells_.assign(1, 0);
    items_.clear();
    if (pieces_.empty()) return;
    // The grid covers every piece's padded bounds.
    origin_ = lo - btVector3(kPad, kPad, kPad);
    btVector3 span = hi - lo + btVector3(2 * kPad, 2 * kPad, 2 * kPad);
    cell_ = std::max({span.x() / kCells, span.z() / kCells, 1.0f});
    nx_ = std::min(kCells, static_cast<int>(span.x() / cell_) + 1);
    nz_ = std::min(kCells, static_cast<int>(span.z() / cell_) + 1);
    std::vector<btCollisionObject*> small;
    for (btCollisionObject* o : pieces_) {
      const btBroadphaseProxy& p = *o->getBroadphaseHandle();
      btVector3 size = p.m_aabbMax - p.m_aabbMin;
      (std::max(size.x(), size.z()) > kLargeCells * cell_ ? large_ : small).push_back(o);
    }
    pieces_ = std::move(small);
    // Each cell lists the pieces whose padded bounds meet it, cell by cell in one array.
    std::vector<int> count(static_cast<std::size_t>(nx_ * nz_), 0);
    auto forCells = [&](btCollisionObject* o, auto&& f) {
      const btBroadphaseProxy& p = *o->getBroadphaseHandle();
      int x0, z0, x1, z1;
      if (!CellRange(p.m_aabbMin - btVector3(kPad, kPad, kPad), p.m_aabbMax + btVector3(kPad, kPad, kPad), x0, z0, x1, z1))
        return;
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) f(z * nx_ + x);
    };
    for (btCollisionObject* o : pieces_) forCells(o, [&](int c) { ++count[static_cast<std::size_t>(c)]; });
    cells_.assign(count.size() + 1, 0);
    for (std::size_t c = 0; c < count.size(); ++c) cells_[c + 1] = cells_[c] + count[c];
    items_.resize(static_cast<std::size_t>(cells_.back()));
    std::vector<int> fill(cells_.begin(), cells_.end() - 1);
    for (std::size_t i = 0; i < pieces_.size(); ++i)
      forCells(pieces_[i], [&](int c) { items_[static_cast<std::size_t>(fill[static_cast<std::size_t>(c)]++)] = static_cast<int>(i); });
    seen_.assign(pieces_.size(), 0);
    stamp_ = 0;
  }

  // Calls f for each piece whose bounds may meet the box, each once.
  template <class F>
  void Visit(const btVector3& lo, const btVector3& hi, F&& f) {
    if (!pieces_.empty() && ++stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), 0u);
      stamp_ = 1;
    }
    int x0, z0, x1, z1;
    if (!pieces_.empty() && CellRange(lo, hi, x0, z0, x1, z1))
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          int c = z * nx_ + x;
          for (int k = cells_[static_cast<std::size_t>(c)]; k < cells_[static_cast<std::size_t>(c) + 1]; ++k) {
            int i = items_[static_cast<std::size_t>(k)];
            if (seen_[static_cast<std::size_t>(i)] == stamp_) continue;
            seen_[static_cast<std::size_t>(i)] = stamp_;
            f(pieces_[static_cast<std::size_t>(i)]);
          }
        }
    for (btCollisionObject* o : large_) f(o);
  }

 private:
  static constexpr int kCells = 32;       // along the longer side
  static constexpr float kLargeCells = 4;  // a piece wider than this many cells goes in the list
  // Room around each piece: a proxy made again (new filters) keeps its place within it.
  static constexpr float kPad = 1.0f;

  // The cells the box covers, clamped to the grid; false when it misses the grid.
  bool CellRange(const btVector3& lo, const btVector3& hi, int& x0, int& z0, int& x1, int& z1) const {
    float fx0 = (lo.x() - origin_.x()) / cell_, fx1 = (hi.x() - origin_.x()) / cell_;
    float fz0 = (lo.z() - origin_.z()) / cell_, fz1 = (hi.z() - origin_.z()) / cell_;
    if (!(fx1 >= 0 && fz1 >= 0 && fx0 < nx_ && fz0 < nz_)) return false;
    x0 = std::max(0, static_cast<int>(fx0));
    z0 = std::max(0, static_cast<int>(fz0));
    x1 = std::min(nx_ - 1, static_cast<int>(fx1));
    z1 = std::min(nz_ - 1, static_cast<int>(fz1));
    return true;
  }

  std::vector<btCollisionObject*> pieces_, large_;
  std::vector<int> cells_{0}, items_;  // cell c holds items_[cells_[c] .. cells_[c + 1])
  std::vector<unsigned> seen_;
  unsigned stamp_ = 0;
  btVector3 origin_{0, 0, 0};
  float cell_ = 1.0f;
  int nx_ = 0, nz_ = 0;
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

  // Resting scenery stays out of Bullet's list of objects, which every step walks several
  // times over (bounds, islands, kinematic state) and where such scenery is only ever passed
  // over: it is asleep and the world updates the bounds of awake objects only. What is left
  // in that list keeps the order Bullet would give it: `all_` is Bullet's own list, in its
  // order, and `listed_` tells which of it Bullet walks.
  ~DynamicsWorld() override { m_collisionObjects = all_; }  // Bullet's clean-up lets go of every proxy

  void addCollisionObject(btCollisionObject* o, int group, int mask) override {
    bool scenery = !btRigidBody::upcast(o) && o->isStaticObject() && !o->isActive() && !getForceUpdateAllAabbs();
    all_.push_back(o);
    listed_.push_back(!scenery);
    if (scenery) {
      // btCollisionWorld::addCollisionObject, less the list.
      btVector3 lo, hi;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
      o->setBroadphaseHandle(getBroadphase()->createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o, group,
                                                          mask, m_dispatcher1));
    } else {
      btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    }
    Sort(o, true);
  }
  void removeCollisionObject(btCollisionObject* o) override {
    if (btRigidBody* body = btRigidBody::upcast(o)) {
      removeRigidBody(body);
      return;
    }
    Sort(o, false);
    Forget(*o);
  }
  void removeRigidBody(btRigidBody* body) override {
    Sort(body, false);
    m_nonStaticRigidBodies.remove(body);
    Forget(*body);
  }
  void SceneryMoved() { sceneryDirty_ = true; }

  // btCollisionWorld::rayTest, each object met as Bullet's broadphase meets it, for a callback
  // whose answer does not hang on the order of the objects. With `nearestFirst` (the callback
  // wants only the nearest hit, and its closest fraction says how far that is) the walk of what
  // rests leaves out boxes the ray enters only beyond that hit.
  void RayTest(const btVector3& from, const btVector3& to, RayResultCallback& cb, bool nearestFirst) {
    if (!dbvt_) {
      rayTest(from, to, cb);
      return;
    }
    // As btSingleRayCallback sets the ray up.
    btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inverse;
    unsigned signs[3];
    for (int k = 0; k < 3; ++k) {
      inverse[k] = dir[k] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[k];
      signs[k] = inverse[k] < 0.0f;
    }
    btScalar lambdaMax = dir.dot(to - from);
    struct Tester : btDbvt::ICollide {
      RayResultCallback& cb;
      const btTransform &from, &to;
      Tester(RayResultCallback& c, const btTransform& f, const btTransform& t) : cb(c), from(f), to(t) {}
      void Process(const btDbvtNode* leaf) override {
        auto* o = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (cb.m_closestHitFraction == 0.0f || !cb.needsCollision(o->getBroadphaseHandle())) return;
        rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
      }
    } tester(cb, fromPose, toPose);
    const btVector3 zero(0, 0, 0);
    // Bullet's walk of what moves. What rests (scenery, and bodies asleep, which moved a hair at
    // most since their boxes were taken) is where its box is: with `nearestFirst` that walk
    // leaves out boxes the ray enters beyond its nearest hit so far. A kinematic body may have
    // been moved while it rests: then the whole ray is walked.
    bool shorten = nearestFirst && kinematic_.empty();
    auto walk = [&](const btDbvt& tree, btScalar room) {
      if (!tree.m_root) return;
      auto reachNow = [&] {
        return shorten ? std::min(lambdaMax, cb.m_closestHitFraction * lambdaMax * (1.0f + 1e-5f) + room) : lambdaMax;
      };
      btScalar reach = reachNow();
      if (rayStack_.size() < 64) rayStack_.resize(64);
      int depth = 1;
      rayStack_[0] = tree.m_root;
      do {
        const btDbvtNode* node = rayStack_[--depth];
        btVector3 bounds[2] = {node->volume.Mins() - zero, node->volume.Maxs() - zero};
        btScalar tmin = 1.0f, lambdaMin = 0.0f;
        if (!btRayAabb2(from, inverse, signs, bounds, tmin, lambdaMin, reach)) continue;
        if (node->isinternal()) {
          if (depth + 2 > rayStack_.size()) rayStack_.resize(rayStack_.size() * 2);
          rayStack_[depth++] = node->childs[0];
          rayStack_[depth++] = node->childs[1];
        } else {
          tester.Process(node);
          reach = reachNow();
        }
      } while (depth);
    };
    const btDbvt& moving = dbvt_->m_sets[0];
    if (moving.m_root) moving.rayTestInternal(moving.m_root, from, to, inverse, signs, lambdaMax, zero, zero, rayStack_, tester);
    walk(dbvt_->m_sets[1], kRayRoom);
  }

 protected:
  // Bullet's motion prediction: each body is damped and its pose at the end of the step
  // foreseen (in its interpolation transform). The damping factors are worked out once for
  // a body's damping and step instead of twice every step, and the prediction is kept for
  // the integration.
  void predictUnconstraintMotion(btScalar dt) override {
    predictions_.resize(static_cast<std::size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      Prediction& p = predictions_[static_cast<std::size_t>(i)];
      p.valid = false;
      if (body.isStaticOrKinematicObject()) continue;
      Damp(body, dt);
      Predict(body, dt, body.getInterpolationWorldTransform());
      p.valid = true;
      p.from = body.getWorldTransform();
      p.linear = body.getLinearVelocity();
      p.angular = body.getAngularVelocity();
      p.to = body.getInterpolationWorldTransform();
    }
  }

  // Runs right after the motion prediction, which left each body's predicted pose in its
  // interpolation transform.
  void createPredictiveContacts(btScalar dt) override {
    releasePredictiveContacts();
    memos_.resize(m_nonStaticRigidBodies.size());
    FindResting();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      btTransform to;
      Hit hit;
      bool met = SweepStep(body, dt, to, hit, nullptr, &body.getInterpolationWorldTransform());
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
    FindResting();  // the broadphase has moved bodies between its sets since
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      body.setHitFraction(1.0f);
      if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
      btTransform to;
      Hit hit;
      // The solver left a body untouched by contacts and forces as it was: the prediction holds.
      const btTransform* predicted = nullptr;
      if (i < static_cast<int>(predictions_.size()) && predictions_[static_cast<std::size_t>(i)].Holds(body))
        predicted = &predictions_[static_cast<std::size_t>(i)].to;
      if (SweepStep(body, dt, to, hit, i < static_cast<int>(memos_.size()) ? &memos_[i] : nullptr, predicted)) {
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
    // The answer holds in any order of the objects asked, and no other body had a say in it.
    bool sceneryOnly = false;
  };

  // A body's sweep before the solver, kept for the sweep after it: when only the scenery
  // had a say in it, the body still starts and ends its step at the same poses and no other
  // body is near its path by then, the second sweep meets exactly the same scenery and gets
  // the same answer.
  struct Memo {
    bool valid = false;
    btTransform from, to;
    Hit hit;
  };

  // A body's pose and velocities when its motion was predicted, and the pose foreseen.
  struct Prediction {
    bool valid = false;
    btTransform from, to;
    btVector3 linear, angular;
    // Whether the body still has exactly that pose and those velocities, to the bit.
    bool Holds(const btRigidBody& body) const {
      return valid && Same(body.getLinearVelocity(), linear) && Same(body.getAngularVelocity(), angular) &&
             Same(body.getWorldTransform().getOrigin(), from.getOrigin()) &&
             Same(body.getWorldTransform().getBasis()[0], from.getBasis()[0]) &&
             Same(body.getWorldTransform().getBasis()[1], from.getBasis()[1]) &&
             Same(body.getWorldTransform().getBasis()[2], from.getBasis()[2]);
    }
  };

  static bool Same(const btVector3& a, const btVector3& b) {
    return SameBits(a.x(), b.x()) && SameBits(a.y(), b.y()) && SameBits(a.z(), b.z());
  }

  // btRigidBody::predictIntegratedTransform. Its turn depends only on the body's rotation,
  // spin and the step, so a body that turns the same from the same rotation as last time
  // (most often: not at all, and from where the last step left it) takes the kept result.
  static void Predict(btRigidBody& body, btScalar dt, btTransform& out) {
    if (body.getUserIndex() != kBodyObject) {
      body.predictIntegratedTransform(dt, out);
      return;
    }
    auto& r = *static_cast<BodyRecord*>(body.getUserPointer());
    const btTransform& from = body.getWorldTransform();
    if (r.turnKept && dt == r.turnStep && Same(body.getAngularVelocity(), r.turnSpin) && Same(from.getBasis(), r.turnFrom)) {
      out.setOrigin(from.getOrigin() + body.getLinearVelocity() * dt);
      out.setBasis(r.turnTo);
      return;
    }
    r.turnFrom = from.getBasis();
    body.predictIntegratedTransform(dt, out);
    r.turnKept = true;
    r.turnStep = dt;
    r.turnSpin = body.getAngularVelocity();
    r.turnTo = out.getBasis();
  }

  static bool Same(const btMatrix3x3& a, const btMatrix3x3& b) { return Same(a[0], b[0]) && Same(a[1], b[1]) && Same(a[2], b[2]); }

  // btRigidBody::applyDamping (less its extra damping, which no body here turns on), with
  // the factors kept on the body's record while its damping and the step stay the same.
  static void Damp(btRigidBody& body, btScalar dt) {
    if (body.getUserIndex() != kBodyObject) {
      body.applyDamping(dt);
      return;
    }
    auto& r = *static_cast<BodyRecord*>(body.getUserPointer());
    if (body.getLinearDamping() != r.dampedLinear || body.getAngularDamping() != r.dampedAngular ||
        dt != r.dampedStep) {
      r.dampedLinear = body.getLinearDamping();
      r.dampedAngular = body.getAngularDamping();
      r.dampedStep = dt;
      r.keepLinear = std::pow(btScalar(1) - r.dampedLinear, dt);
      r.keepAngular = std::pow(btScalar(1) - r.dampedAngular, dt);
    }
    body.setLinearVelocity(body.getLinearVelocity() * r.keepLinear);
    body.setAngularVelocity(body.getAngularVelocity() * r.keepAngular);
  }

  // Which of a body's solids the sweep met, for the contact report; -1 when it is not one.
  static int PartIndex(const Hit& hit) {
    const BodyRecord* owner = hit.collider ? hit.collider->owner : nullptr;
    if (!owner) return -1;
    auto it = std::find(owner->solids.begin(), owner->solids.end(), hit.collider);
    return it == owner->solids.end() ? -1 : static_cast<int>(it - owner->solids.begin());
  }

  // Where a moving body would get to this step (`to`), and whether its sphere meets
  // something on the way. `memo`: this step's earlier sweep, which may still hold.
  // `predicted`: where Bullet's motion prediction put the body with the same velocities.
  bool SweepStep(btRigidBody& body, btScalar dt, btTransform& to, Hit& hit, const Memo* memo = nullptr,
                 const btTransform* predicted = nullptr) {
    body.setHitFraction(1.0f);
    to = body.getWorldTransform();
    if (!body.isActive() || body.isStaticOrKinematicObject()) return false;
    if (predicted)
      to = *predicted;
    else
      Predict(body, dt, to);
    if (memo && memo->valid && memo->from == body.getWorldTransform() && memo->to == to &&
        !OtherBodyNear(body, memo->hit)) {
      hit = memo->hit;
      return hit.object != nullptr;
    }
    return Sweep(body, to, hit);
  }

  void Remember(Memo& memo, const btRigidBody& body, const btTransform& to, const Hit& hit) {
    memo.valid = hit.swept && hit.sceneryOnly;
    if (!memo.valid) return;
    memo.from = body.getWorldTransform();
    memo.to = to;
    memo.hit = hit;
  }

  // btCollisionWorld::removeCollisionObject: the last object takes the place of the one
  // that goes, in Bullet's list; the list Bullet walks is that list less the resting scenery.
  void Forget(btCollisionObject& o) {
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
      getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher1);
      getBroadphase()->destroyProxy(proxy, m_dispatcher1);
      o.setBroadphaseHandle(nullptr);
    }
    int at = all_.findLinearSearch(&o);
    if (at < all_.size()) {
      all_.swap(at, all_.size() - 1);
      all_.pop_back();
      listed_[static_cast<std::size_t>(at)] = listed_.back();
      listed_.pop_back();
    }
    o.setWorldArrayIndex(-1);
    m_collisionObjects.resize(0);
    for (int i = 0; i < all_.size(); ++i)
      if (listed_[static_cast<std::size_t>(i)]) {
        all_[i]->setWorldArrayIndex(m_collisionObjects.size());
        m_collisionObjects.push_back(all_[i]);
      }
  }

  // Keeps track of what joins and leaves: the scenery is looked up anew, and kinematic bodies
  // (which Bullet counts as static) are listed apart from the moving ones.
  void Sort(btCollisionObject* o, bool added) {
    if (!btRigidBody::upcast(o)) {
      if (o->isStaticObject()) sceneryDirty_ = true;
    } else if (!added) {
      kinematic_.erase(std::remove(kinematic_.begin(), kinematic_.end(), o), kinematic_.end());
    } else if (o->isStaticOrKinematicObject()) {
      kinematic_.push_back(o);
    }
  }

  // The bodies the broadphase holds among what rests (its fixed set), and everything its
  // moving set holds with the bounds it has there, for the sweeps and the checks of this
  // phase: no bounds change within the prediction or the integration.
  void FindResting() {
    resting_.clear();
    moving_.clear();
    if (!dbvt_) return;
    // The world's own broadphase keeps the moving set by lowest x.
    ownMoving_ = MovingByX(*dbvt_, movingWidth_);
    if (!ownMoving_) {
      // The moving set is what the broadphase's stages before the last hold.
      movingWidth_ = 0.0f;
      for (int stage = 0; stage < btDbvtBroadphase::STAGECOUNT; ++stage)
        for (const btDbvtProxy* p = dbvt_->m_stageRoots[stage]; p; p = p->links[1]) {
          const btDbvtVolume& v = p->leaf->volume;
          moving_.push_back({v.Mins().x(), &v, static_cast<const btCollisionObject*>(p->m_clientObject)});
          movingWidth_ = std::max(movingWidth_, v.Maxs().x() - v.Mins().x());
        }
      // By their lowest x, so a search looks only at those that may reach a box's x range.
      std::sort(moving_.begin(), moving_.end(), [](const Moving& a, const Moving& b) { return a.minX < b.minX; });
    }
    auto add = [this](btCollisionObject* o) {
      auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
      if (proxy && proxy->stage == btDbvtBroadphase::STAGECOUNT) resting_.push_back(o);
    };
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) add(m_nonStaticRigidBodies[i]);
    for (btCollisionObject* o : kinematic_) add(o);
  }

  // Whether anything in the broadphase's moving set but `self` (only bodies, with
  // `bodiesOnly`) has bounds that meet `box`.
  bool AnyMoving(const btDbvtVolume& box, const btCollisionObject& self, bool bodiesOnly) const {
    auto meets = [&](const btDbvtVolume& bounds, const btCollisionObject* object) {
      return object != &self && Intersect(bounds, box) && (!bodiesOnly || btRigidBody::upcast(object));
    };
    // The first whose lowest x may still reach the box, given the widest of them.
    float from = box.Mins().x() - movingWidth_;
    if (ownMoving_) {
      auto it = std::lower_bound(ownMoving_->begin(), ownMoving_->end(), from,
                                 [](const MovingProxy& m, float x) { return m.minX < x; });
      for (; it != ownMoving_->end() && it->minX <= box.Maxs().x(); ++it)
        if (meets(it->proxy->leaf->volume, static_cast<const btCollisionObject*>(it->proxy->m_clientObject)))
          return true;
      return false;
    }
    auto it = std::lower_bound(moving_.begin(), moving_.end(), from, [](const Moving& m, float x) { return m.minX < x; });
    for (; it != moving_.end() && it->minX <= box.Maxs().x(); ++it)
      if (meets(*it->bounds, it->object)) return true;
    return false;
  }

  // Whether another body's broadphase bounds come near the swept sphere's path: only
  // bodies move within a step, the scenery stays where the last sweep met it.
  bool OtherBodyNear(const btRigidBody& body, const Hit& hit) {
    if (!dbvt_) return true;
    float reach = body.getCcdSweptSphereRadius() * 1.01f + 0.01f;
    btVector3 lo = hit.from, hi = hit.from;
    lo.setMin(hit.to);
    hi.setMax(hit.to);
    btVector3 pad(reach, reach, reach);
    btDbvtVolume path = btDbvtVolume::FromMM(lo - pad, hi + pad);
    if (AnyMoving(path, body, true)) return true;
    for (const btCollisionObject* other : resting_) {
      auto* proxy = static_cast<const btDbvtProxy*>(other->getBroadphaseHandle());
      if (other != &body && Intersect(proxy->leaf->volume, path)) return true;
    }
    return false;
  }

  // The sweep of `shape` from `from` to `to`, asking only the pieces of scenery near the path
  // and the bodies as the broadphase holds them. The pieces come in another order than in
  // the broadphase's own sweep, which can matter only when more than one object has a say or
  // the hit is at the very start: then it returns false and the broadphase's sweep decides.
  // `from` and `to` both hold the identity rotation.
  bool NearSweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, SweepCallback& cb) {
    if (!dbvt_) return false;
    FreshScenery();
    // The ray and bounds as the broadphase's sweep sets them up: the sphere does not turn
    // on its way, so the bounds it sweeps along the ray are its own.
    btVector3 shapeLo, shapeHi;
    shape.getAabb(btTransform::getIdentity(), shapeLo, shapeHi);
    btVector3 a = from.getOrigin(), b = to.getOrigin(), along = b - a;
    btVector3 dir = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
    btVector3 inverse;
    unsigned signs[3];
    for (int k = 0; k < 3; ++k) {
      inverse[k] = dir[k] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[k];
      signs[k] = inverse[k] < 0.0f;
    }
    float reach = dir.dot(along);
    btVector3 lo = a, hi = a;
    lo.setMin(b);
    hi.setMax(b);
    // A box the ray test below lets through meets the path's bounds, padded far beyond its
    // rounding: this cheaper test turns most boxes away first.
    btVector3 pad(kPathPad, kPathPad, kPathPad);
    btDbvtVolume path = btDbvtVolume::FromMM(lo + shapeLo - pad, hi + shapeHi + pad);
    auto onPath = [&](const btDbvtVolume& v) {
      if (!Intersect(v, path)) return false;
      btVector3 bounds[2] = {v.Mins() - shapeHi, v.Maxs() - shapeLo};
      btScalar tmin = 1.0f, lambdaMin = 0.0f;
      return btRayAabb2(a, inverse, signs, bounds, tmin, lambdaMin, reach) != 0;
    };
    auto test = [&](btCollisionObject* o) {
      if (cb.m_closestHitFraction == 0.0f || !cb.needsCollision(o->getBroadphaseHandle())) return;
      if (GroundClear(*o, shape, from, to)) return;
      objectQuerySingle(&shape, from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb, 0.0f);
    };
    // What moved lately, in the order the broadphase's own ray walk takes (the second child
    // first); then what rests.
    // The walk is left out when nothing moving but the body itself meets the path's bounds:
    // the body's own leaf is all it would come to, and the body never tests itself.
    walk_.clear();
    if (dbvt_->m_sets[0].m_root && AnyMoving(path, cb.self(), false)) walk_.push_back(dbvt_->m_sets[0].m_root);
    while (!walk_.empty()) {
      const btDbvtNode* node = walk_.back();
      walk_.pop_back();
      if (!onPath(node->volume)) continue;
      if (node->isinternal()) {
        walk_.push_back(node->childs[0]);
        walk_.push_back(node->childs[1]);
      } else {
        test(static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject));
      }
    }
    auto resting = [&](btCollisionObject* o) {
      auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
      if (proxy && proxy->stage == btDbvtBroadphase::STAGECOUNT && onPath(proxy->leaf->volume)) test(o);
    };
    scenery_.Visit(lo + shapeLo, hi + shapeHi, resting);
    for (btCollisionObject* o : resting_) resting(o);
    return cb.callers <= 1 && !(cb.hasHit() && cb.m_closestHitFraction == 0.0f);
  }

  // Whether `o` is ground the sweep of `shape` from `from` to `to` passes clear above: the
  // field's own sweep would walk no triangle.
  static bool GroundClear(const btCollisionObject& o, const btConvexShape& shape, const btTransform& from,
                          const btTransform& to) {
    if (o.getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) return false;
    // The box the field's own sweep would walk its triangles over.
    btTransform toLocal = o.getWorldTransform().inverse();
    btVector3 boxLo, boxHi, p = toLocal * from.getOrigin(), q = toLocal * to.getOrigin();
    // A sphere's box does not turn.
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
      shape.getAabb(btTransform::getIdentity(), boxLo, boxHi);
    else
      shape.getAabb(btTransform(toLocal.getBasis() * to.getBasis()), boxLo, boxHi);
    btVector3 lo = p, hi = p;
    lo.setMin(q);
    hi.setMax(q);
    return ClearAbove(*o.getCollisionShape(), lo + boxLo, hi + boxHi);
  }

  void FreshScenery() {
    if (!sceneryDirty_) return;
    scenery_.Build(all_);
    sceneryDirty_ = false;
  }

  // Whether NearSweep of `shape` from `from` to `to` would find nothing whose bounds meet its
  // padded path, but ground it passes clear above: then it tests nothing and settles on no hit.
  bool NothingNear(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                   const btCollisionObject& self) {
    if (!dbvt_) return false;
    FreshScenery();
    btVector3 shapeLo, shapeHi;
    shape.getAabb(btTransform::getIdentity(), shapeLo, shapeHi);
    const btVector3 &a = from.getOrigin(), &b = to.getOrigin();
    btVector3 lo = a, hi = a;
    lo.setMin(b);
    hi.setMax(b);
    btVector3 pad(kPathPad, kPathPad, kPathPad);
    btDbvtVolume path = btDbvtVolume::FromMM(lo + shapeLo - pad, hi + shapeHi + pad);
    if (dbvt_->m_sets[0].m_root && AnyMoving(path, self, false)) return false;
    bool near = false;
    auto resting = [&](btCollisionObject* o) {
      auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
      if (!near && proxy && proxy->stage == btDbvtBroadphase::STAGECOUNT && Intersect(proxy->leaf->volume, path) &&
          !GroundClear(*o, shape, from, to))
        near = true;
    };
    scenery_.Visit(lo + shapeLo, hi + shapeHi, resting);
    for (btCollisionObject* o : resting_) resting(o);
    return !near;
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
    // One sphere, sized anew for each sweep, is the same shape a new one would be.
    btSphereShape& sphere = sphere_;
    sphere.setUnscaledRadius(radius);
    btTransform from(btQuaternion::getIdentity(), hit.from), end(btQuaternion::getIdentity(), hit.to);
    if (NothingNear(sphere, from, end, body)) {
      hit.sceneryOnly = true;
      return false;
    }
    float allowed = getDispatchInfo().m_allowedCcdPenetration;
    SweepCallback near(owner_, body, hit.from, hit.to, allowed), full(owner_, body, hit.from, hit.to, allowed);
    bool settled = NearSweep(sphere, from, end, near);
    if (!settled) convexSweepTest(&sphere, from, end, full);
    SweepCallback& cb = settled ? near : full;
    hit.sceneryOnly = settled && !(near.caller() && btRigidBody::upcast(near.caller()));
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
  std::vector<Prediction> predictions_;  // likewise
  SceneryIndex scenery_;
  btSphereShape sphere_{1.0f};  // the swept sphere
  bool sceneryDirty_ = true;
  std::vector<btCollisionObject*> resting_;    // FindResting's
  struct Moving {
    btScalar minX;               // of its bounds
    const btDbvtVolume* bounds;  // its leaf's
    const btCollisionObject* object;
  };
  std::vector<Moving> moving_;  // FindResting's: the broadphase's moving set, by lowest x
  const std::vector<MovingProxy>* ownMoving_ = nullptr;  // or the broadphase's own such list
  float movingWidth_ = 0.0f;    // the widest of them along x
  std::vector<btCollisionObject*> kinematic_;  // bodies Bullet does not list as moving
  btCollisionObjectArray all_;                 // every object, in the order Bullet would list them
  std::vector<char> listed_;                   // by all_'s index: whether it is in Bullet's list
  std::vector<const btDbvtNode*> walk_;  // NearSweep's
  btAlignedObjectArray<const btDbvtNode*> rayStack_;  // RayTest's
  // Beyond the drift of a body falling asleep and the rounding of a ray's distances.
  static constexpr float kRayRoom = 1.0f;
  // Far beyond the rounding of a ray test over arena-sized coordinates.
  static constexpr float kPathPad = 1.0f;
};

}  // namespace

std::unique_ptr<btDiscreteDynamicsWorld> physics_detail::MakeDynamicsWorld(btDispatcher* dispatcher,
                                                                           btBroadphaseInterface* broadphase,
                                                                           btConstraintSolver* solver,
                                                                           btCollisionConfiguration* config,
                                                                           const PhysicsWorld& owner) {
  return std::make_unique<DynamicsWorld>(dispatcher, broadphase, solver, config, owner);
}

void physics_detail::SceneryMoved(btDiscreteDynamicsWorld& world) { static_cast<DynamicsWorld&>(world).SceneryMoved(); }

void physics_detail::RayTest(btDiscreteDynamicsWorld& world, const btVector3& from, const btVector3& to,
                             btCollisionWorld::RayResultCallback& cb, bool nearestFirst) {
  static_cast<DynamicsWorld&>(world).RayTest(from, to, cb, nearestFirst);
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
