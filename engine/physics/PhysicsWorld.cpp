#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Fault.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

PhysicsWorld* PhysicsWorld::instance_ = nullptr;

namespace {

// Points closer than this count as touching.
constexpr float kContactDistance = 0.01f;
// Queries reach at most this far: Bullet loses precision on longer rays.
constexpr float kMaxRay = 1.0e5f;
constexpr float kMinMass = 1.0e-7f;
constexpr float kFriction = 0.6f;
// A body falls asleep after 2 s below these speeds (units/s, rad/s). Bullet's own (0.8, 1)
// would stop a slow drift or a slow spin dead.
constexpr float kSleepSpeed = 0.1f;
constexpr float kSleepSpin = 0.1f;

enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

std::uint64_t IdOf(const Object& o) { return (static_cast<std::uint64_t>(o.slot()) << 32) | o.generation(); }

std::pair<std::uint64_t, std::uint64_t> KeyOf(std::uint64_t a, std::uint64_t b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

bool NearIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-10f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

btTransform OffsetOf(const Vector3& offset) { return btTransform(btQuaternion::getIdentity(), ToBt(offset)); }

// An object gets nothing more once it is gone, off, or on its way out.
bool Receivable(const GameObject* g) {
  if (!g || !g->inWorld() || !g->activeInHierarchy()) return false;
  for (const GameObject* p = g; p; p = p->parent())
    if (p->destroyPending()) return false;
  return true;
}

// Box inertia from the shape's bounds: for compounds and triangle shapes.
btVector3 BoundsInertia(const btCollisionShape& shape, float mass) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 e = hi - lo;
  float x = e.x() * e.x(), y = e.y() * e.y(), z = e.z() * e.z();
  return btVector3(y + z, x + z, x + y) * (mass / 12.0f);
}

class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, PhysicsWorld& w) : btCollisionDispatcher(config), w_(w) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->isActive() && !b->isActive()) return false;
    return w_.ShouldCollide(a, b);
  }

 private:
  PhysicsWorld& w_;
};

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(PhysicsWorld& w) : w_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return w_.ShouldCollide(static_cast<btCollisionObject*>(p0->m_clientObject),
                            static_cast<btCollisionObject*>(p1->m_clientObject));
  }

 private:
  PhysicsWorld& w_;
};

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
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), owner_(owner) {}
  // Lets the contact pass see the swept contacts of continuous bodies.
  const btAlignedObjectArray<btPersistentManifold*>& predictive() const { return m_predictiveManifolds; }

 protected:
  void createPredictiveContacts(btScalar dt) override {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      btTransform to;
      Hit hit;
      if (!SweepStep(body, dt, to, hit)) continue;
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
      if (SweepStep(body, dt, to, hit)) {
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
  };

  // Which of a body's solids the sweep met, for the contact report; -1 when it is not one.
  static int PartIndex(const Hit& hit) {
    const BodyRecord* owner = hit.collider ? hit.collider->owner : nullptr;
    if (!owner) return -1;
    auto it = std::find(owner->solids.begin(), owner->solids.end(), hit.collider);
    return it == owner->solids.end() ? -1 : static_cast<int>(it - owner->solids.begin());
  }

  // Where a moving body would get to this step (`to`), and whether its sphere meets
  // something on the way.
  bool SweepStep(btRigidBody& body, btScalar dt, btTransform& to, Hit& hit) {
    body.setHitFraction(1.0f);
    to = body.getWorldTransform();
    if (!body.isActive() || body.isStaticOrKinematicObject()) return false;
    body.predictIntegratedTransform(dt, to);
    return Sweep(body, to, hit);
  }

  // Whether the body's sphere, moving on to `to`, meets something before it gets there.
  bool Sweep(const btRigidBody& body, const btTransform& to, Hit& hit) {
    float radius = body.getCcdSweptSphereRadius();
    if (!getDispatchInfo().m_useContinuous || radius <= 0.0f || body.getUserIndex() != kBodyObject) return false;
    hit.centre = static_cast<const BodyRecord*>(body.getUserPointer())->sweepCentre;
    hit.from = body.getWorldTransform() * hit.centre;
    hit.to = to * hit.centre;
    if ((hit.to - hit.from).length2() <= body.getCcdSquareMotionThreshold()) return false;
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
};

bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* w = PhysicsWorld::Instance();
  return !w || w->ShapesMayTouch(a, b);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  instance_ = this;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<PairFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(), *this);
  world_->setGravity(ToBt(Physics::gravity()));
  // Bounds of sleeping and static objects are refreshed where they move.
  world_->setForceUpdateAllAabbs(false);
  emptyShape_ = std::make_unique<btEmptyShape>();
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& [seq, b] : bodies_) {
    RemoveFromWorld(*b);
    if (Rigidbody* rb = b->ref.get()) rb->record_ = nullptr;
  }
  for (auto& [seq, c] : colliders_) {
    if (c->object) world_->removeCollisionObject(c->object.get());
    if (Collider* col = c->ref.get()) col->record_ = nullptr;
  }
  bodies_.clear();
  colliders_.clear();
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
  if (instance_ == this) instance_ = nullptr;
}

// ---- registration

void PhysicsWorld::AddBody(Rigidbody& rb) { pendingBodies_.emplace_back(&rb); }

void PhysicsWorld::AddCollider(Collider& c) { pendingColliders_.emplace_back(&c); }

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  rb.record_ = nullptr;
  RemoveFromWorld(*b);
  std::vector<ColliderRecord*> orphans = b->solids;
  orphans.insert(orphans.end(), b->triggers.begin(), b->triggers.end());
  for (ColliderRecord* c : orphans) {
    Detach(*c);
    // Found a new owner (a body higher up, or none) at the next sync.
    pendingColliders_.push_back(c->ref);
  }
  bodies_.erase(b->seq);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  c.record_ = nullptr;
  BodyRecord* owner = r->owner;
  Detach(*r);
  if (owner) BuildBody(*owner);  // drop the shape before it goes
  colliders_.erase(r->seq);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  if (c.record_) c.record_->shapeDirty = true;
}

void PhysicsWorld::Forget(const Collider& c) {
  std::uint64_t id = IdOf(c);
  if (!ignoreCount_.erase(id)) return;
  for (auto it = ignored_.begin(); it != ignored_.end();) {
    if (it->first == id || it->second == id) {
      std::uint64_t other = it->first == id ? it->second : it->first;
      if (auto n = ignoreCount_.find(other); n != ignoreCount_.end() && --n->second <= 0) ignoreCount_.erase(n);
      it = ignored_.erase(it);
    } else {
      ++it;
    }
  }
}

BodyRecord* PhysicsWorld::NearestBody(const GameObject& g) const {
  for (const GameObject* o = &g; o; o = o->parent())
    for (Rigidbody* rb : o->GetComponents<Rigidbody>())
      if (rb->record_) return rb->record_;
  return nullptr;
}

void PhysicsWorld::Sync() {
  if (pendingBodies_.empty() && pendingColliders_.empty()) return;
  // A component joins the physics once it has started, so its Start can set it up
  // (exemptions, mass) before its first step.
  std::vector<Ref<Rigidbody>> waitingBodies;
  std::vector<BodyRecord*> added;
  for (auto& ref : pendingBodies_) {
    Rigidbody* rb = ref.get();
    if (!rb || rb->record_ || !rb->isActiveAndEnabled() || !rb->gameObject().inWorld()) continue;
    if (!rb->started()) {
      waitingBodies.push_back(ref);
      continue;
    }
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = rb;
    rec->ref = rb;
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, emptyShape_.get());
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kSleepSpeed;
    info.m_angularSleepingThreshold = kSleepSpin;
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex(kBodyObject);
    rec->body->setCenterOfMassTransform(PoseOf(rb->transform()));
    rec->body->setLinearVelocity(ToBt(rb->velocity_));
    rec->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    rec->stamp = rb->transform().changeStamp();
    rb->record_ = rec.get();
    rec->seq = nextSeq_++;
    added.push_back(rec.get());
    bodies_.emplace(rec->seq, std::move(rec));
  }
  pendingBodies_ = std::move(waitingBodies);
  for (BodyRecord* b : added) ReassignSubtree(b->rb->gameObject());

  std::vector<Ref<Collider>> waiting;
  for (auto& ref : pendingColliders_) {
    Collider* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || !c->gameObject().inWorld()) continue;
    if (!c->started()) {
      waiting.push_back(ref);
      continue;
    }
    ColliderRecord* r = c->record_;
    if (!r) {
      auto rec = std::make_unique<ColliderRecord>();
      rec->collider = c;
      rec->ref = c;
      rec->seq = nextSeq_++;
      r = rec.get();
      c->record_ = r;
      colliders_.emplace(r->seq, std::move(rec));
      ReadShape(*r);
    }
    if (!r->owner && !r->object) Assign(*r, NearestBody(c->gameObject()));
  }
  pendingColliders_ = std::move(waiting);
  for (auto& [seq, b] : bodies_)
    if (b->dirty) BuildBody(*b);
}

void PhysicsWorld::ReassignSubtree(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>())
    if (ColliderRecord* r = c->record_) {
      BodyRecord* nearest = NearestBody(c->gameObject());
      if (nearest != r->owner) Assign(*r, nearest);
    }
}

// ---- shapes and Bullet objects

void PhysicsWorld::ReadShape(ColliderRecord& c) {
  Collider& col = *c.collider;
  c.shape.reset();  // before MakeShape: the old shape may read arrays MakeShape replaces
  c.scale = col.transform().lossyScale();
  c.trigger = col.isTrigger;
  c.layer = col.gameObject().layer();
  c.shapeDirty = false;
  Vector3 offset;
  c.shape.reset(col.MakeShape(c.scale, offset));
  c.offset = offset;
  if (c.shape) c.shape->setUserPointer(&c);
}

void PhysicsWorld::ReadLocalPose(ColliderRecord& c) {
  const Transform& t = c.collider->transform();
  c.stamp = t.changeStamp();
  if (!c.owner) return;
  const Transform& bt = c.owner->rb->transform();
  btTransform local = &t == &bt ? btTransform::getIdentity() : PoseOf(bt).inverse() * PoseOf(t);
  c.local = local * OffsetOf(c.offset);
}

void PhysicsWorld::Assign(ColliderRecord& c, BodyRecord* owner) {
  Detach(c);
  if (!c.shape) return;
  c.owner = owner;
  ReadLocalPose(c);
  if (!owner) {
    MakeStaticObject(c);
  } else if (c.trigger) {
    owner->triggers.push_back(&c);
    MakeFollowerObject(c);
  } else {
    owner->solids.push_back(&c);
    owner->dirty = true;
  }
}

void PhysicsWorld::Detach(ColliderRecord& c) {
  if (c.object) {
    WakeTouching(*c.object);
    world_->removeCollisionObject(c.object.get());
    c.object.reset();
  }
  if (BodyRecord* b = c.owner) {
    auto drop = [&](std::vector<ColliderRecord*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
    drop(b->solids);
    drop(b->triggers);
    b->dirty = true;
  }
  c.owner = nullptr;
}

void PhysicsWorld::MakeStaticObject(ColliderRecord& c) {
  c.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  o.setUserPointer(&c);
  o.setUserIndex(kColliderObject);
  o.setFriction(kFriction);
  o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                      (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  o.setActivationState(ISLAND_SLEEPING);
  o.setWorldTransform(PoseOf(c.collider->transform()) * OffsetOf(c.offset));
  world_->addCollisionObject(&o, 1 << c.layer, MaskOf(c.layer));
}

void PhysicsWorld::MakeFollowerObject(ColliderRecord& c) {
  c.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  o.setUserPointer(&c);
  o.setUserIndex(kColliderObject);
  o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  o.forceActivationState(DISABLE_DEACTIVATION);
  o.setWorldTransform(c.owner->body->getWorldTransform() * c.local);
  world_->addCollisionObject(&o, 1 << c.layer, MaskOf(c.layer));
}

void PhysicsWorld::RemoveFromWorld(BodyRecord& b) {
  if (b.inWorld) {
    WakeTouching(*b.body);
    world_->removeRigidBody(b.body.get());
  }
  b.inWorld = false;
}

void PhysicsWorld::WakeTouching(const btCollisionObject& o) {
  // From the broadphase, not the dispatcher's manifolds: swept contacts may name bodies
  // that are already gone.
  const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  struct Waker : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    bool process(const btBroadphaseProxy* p) override {
      auto* other = static_cast<btCollisionObject*>(p->m_clientObject);
      if (other != self && other->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
          !other->isStaticOrKinematicObject() && !other->isActive())
        other->activate(true);
      return true;
    }
  } waker;
  waker.self = &o;
  broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

void PhysicsWorld::AddToWorld(BodyRecord& b) {
  // The broadphase lets through what any of the solids may touch; the pair tests sort out which part.
  int group = b.solids.empty() ? 1 << b.layer : 0, mask = 0;
  for (ColliderRecord* s : b.solids) {
    group |= 1 << s->layer;
    mask |= MaskOf(s->layer);
  }
  world_->addRigidBody(b.body.get(), group, mask);
  b.inWorld = true;
}

namespace {

// The swept sphere sits in the solid with the thickest bounds, well inside it, and is swept
// once the body moves more than half the sphere's size in a step.
void SizeSweep(BodyRecord& b) {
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

}  // namespace

void PhysicsWorld::BuildBody(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  RemoveFromWorld(b);
  b.dirty = false;
  b.kinematic = rb.isKinematic;
  b.gravity = rb.useGravity;
  b.continuous = rb.collisionDetectionMode == CollisionDetectionMode::Continuous;
  b.mass = rb.mass;
  b.layer = rb.gameObject().layer();
  b.drag = -1.0f;  // damping is set again in the next step

  btCollisionShape* shape = emptyShape_.get();
  std::unique_ptr<btCollisionShape> compound;
  if (b.solids.size() == 1 && NearIdentity(b.solids[0]->local)) {
    shape = b.solids[0]->shape.get();
  } else if (!b.solids.empty()) {
    auto* c = new btCompoundShape(b.solids.size() > 4, static_cast<int>(b.solids.size()));
    for (ColliderRecord* s : b.solids) c->addChildShape(s->local, s->shape.get());
    compound.reset(c);
    shape = c;
  }
  body.setCollisionShape(shape);
  b.compound = std::move(compound);  // the old compound goes only after the body lets go of it

  float mass = std::max(rb.mass, kMinMass);
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  if (b.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (shape == emptyShape_.get())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else if (shape->isConvex())
      shape->calculateLocalInertia(mass, inertia);
    else
      inertia = BoundsInertia(*shape, mass);
    body.setMassProps(mass, inertia);
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  if (b.kinematic || !b.gravity) {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  } else {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world_->getGravity());
  }
  body.setCcdMotionThreshold(0.0f);
  body.setCcdSweptSphereRadius(0.0f);
  if (b.continuous && !b.kinematic) SizeSweep(b);
  AddToWorld(b);
  PlaceFollowers(b);
}

void PhysicsWorld::PlaceStatic(ColliderRecord& c) {
  WakeTouching(*c.object);  // what it held up where it was, then what it meets where it goes
  c.object->setWorldTransform(PoseOf(c.collider->transform()) * OffsetOf(c.offset));
  world_->updateSingleAabb(c.object.get());
  WakeTouching(*c.object);
}

void PhysicsWorld::PlaceFollowers(BodyRecord& b) {
  for (ColliderRecord* t : b.triggers) {
    t->object->setWorldTransform(b.body->getWorldTransform() * t->local);
    world_->updateSingleAabb(t->object.get());
  }
}

// ---- the step

void PhysicsWorld::CheckColliders() {
  for (auto& [seq, rec] : colliders_) {
    ColliderRecord& c = *rec;
    Collider& col = *c.collider;
    const Transform& t = col.transform();
    bool stampChanged = t.changeStamp() != c.stamp;
    bool rebuild = c.shapeDirty || col.isTrigger != c.trigger || (stampChanged && t.lossyScale() != c.scale);
    if (rebuild) {
      BodyRecord* owner = c.owner;
      Detach(c);
      if (owner) BuildBody(*owner);
      ReadShape(c);
      // Not `owner`: a collider that had no shape yet never got one.
      Assign(c, NearestBody(col.gameObject()));
      continue;
    }
    if (col.gameObject().layer() != c.layer) {
      c.layer = col.gameObject().layer();
      if (c.object) {
        c.object->getBroadphaseHandle()->m_collisionFilterGroup = 1 << c.layer;
        c.object->getBroadphaseHandle()->m_collisionFilterMask = MaskOf(c.layer);
        world_->refreshBroadphaseProxy(c.object.get());
      } else if (c.owner) {
        c.owner->dirty = true;  // the body's broadphase filter comes from its solids' layers
      }
    }
    if (!stampChanged) continue;
    BodyRecord* nearest = NearestBody(col.gameObject());
    if (nearest != c.owner) {  // moved under another body, or out from under one
      Assign(c, nearest);
      continue;
    }
    if (!c.owner) {
      c.stamp = t.changeStamp();
      if (c.object) PlaceStatic(c);
      continue;
    }
    btTransform before = c.local;
    ReadLocalPose(c);
    bool same = (before.getOrigin() - c.local.getOrigin()).length2() < 1e-12f &&
                before.getRotation().dot(c.local.getRotation()) > 1.0f - 1e-7f;
    if (same) continue;  // moved with its body
    // Moved on its body: a body at rest does not place its parts again, so it is done here,
    // and a sleeping one wakes, as the part may now meet something.
    BodyRecord& b = *c.owner;
    if (!b.kinematic) b.body->activate(true);
    if (c.trigger) {
      c.object->setWorldTransform(b.body->getWorldTransform() * c.local);
      world_->updateSingleAabb(c.object.get());
      continue;
    }
    auto* compound = static_cast<btCompoundShape*>(b.compound.get());
    auto it = std::find(b.solids.begin(), b.solids.end(), &c);
    if (compound && it != b.solids.end()) {
      compound->updateChildTransform(static_cast<int>(it - b.solids.begin()), c.local, true);
      if (b.inWorld) world_->updateSingleAabb(b.body.get());
    } else {
      b.dirty = true;
    }
  }
}

void PhysicsWorld::PreStep(BodyRecord& b, float dt) {
  Rigidbody& rb = *b.rb;
  bool continuous = rb.collisionDetectionMode == CollisionDetectionMode::Continuous;
  if (rb.isKinematic != b.kinematic || rb.useGravity != b.gravity || continuous != b.continuous || rb.mass != b.mass ||
      rb.gameObject().layer() != b.layer)
    b.dirty = true;
  if (b.dirty) BuildBody(b);
  btRigidBody& body = *b.body;
  const Transform& t = rb.transform();
  if (t.changeStamp() != b.stamp) {
    // Moved by game code: the body jumps there.
    body.setCenterOfMassTransform(PoseOf(t));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    world_->updateSingleAabb(&body);
    b.stamp = t.changeStamp();
    if (!b.kinematic) body.activate(true);
    PlaceFollowers(b);
  }
  b.moved = false;
  if (rb.moveTarget_) {
    rb.moveTarget_ = false;
    btTransform target(ToBt(rb.moveRotation_), ToBt(rb.movePosition_));
    // Bullet takes a kinematic body's velocity from this move.
    body.setWorldTransform(target);
    b.moved = true;
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampStep) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.dampStep = dt;
    // Bullet scales by (1 - d)^dt; this gives 1 / (1 + drag * dt) per step.
    auto damping = [dt](float drag) { return 1.0f - std::pow(1.0f + std::max(drag, 0.0f) * dt, -1.0f / dt); };
    body.setDamping(damping(b.drag), damping(b.angularDrag));
  }
  if (b.kinematic) {
    b.stepVelocity =
        b.moved ? FromBt(body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin()) / dt
                : Vector3::zero();
  } else if (rb.pushed_) {
    float invMass = 1.0f / std::max(rb.mass, kMinMass);
    Vector3 v = rb.velocity_ + (rb.impulse_ + rb.force_ * dt) * invMass + rb.velocityChange_ + rb.acceleration_ * dt;
    btVector3 w = ToBt(rb.angularVelocity_ + rb.angularVelocityChange_ + rb.angularAcceleration_ * dt) +
                  body.getInvInertiaTensorWorld() * ToBt(rb.angularImpulse_ + rb.torque_ * dt);
    float maxW = std::max(rb.maxAngularVelocity, 0.0f);
    if (w.length2() > maxW * maxW) w *= maxW / w.length();
    body.setLinearVelocity(ToBt(v));
    body.setAngularVelocity(w);
    body.activate(true);
  }
  rb.pushed_ = false;
  rb.force_ = rb.impulse_ = rb.acceleration_ = rb.velocityChange_ = Vector3::zero();
  rb.torque_ = rb.angularImpulse_ = rb.angularAcceleration_ = rb.angularVelocityChange_ = Vector3::zero();
  if (!b.kinematic) b.stepVelocity = FromBt(body.getLinearVelocity());
}

void PhysicsWorld::PostStep(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  Transform& t = rb.transform();
  bool write = b.kinematic ? b.moved : body.isActive();
  if (!b.kinematic) {
    btVector3 w = body.getAngularVelocity();
    float maxW = std::max(rb.maxAngularVelocity, 0.0f);
    if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
  }
  rb.velocity_ = FromBt(body.getLinearVelocity());
  rb.angularVelocity_ = FromBt(body.getAngularVelocity());
  if (!write) return;
  const btTransform& pose = body.getWorldTransform();
  t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  b.stamp = t.changeStamp();
  for (ColliderRecord* c : b.solids) c->stamp = c->collider->transform().changeStamp();
  for (ColliderRecord* c : b.triggers) c->stamp = c->collider->transform().changeStamp();
  PlaceFollowers(b);
}

void PhysicsWorld::PhysicsStep(float dt) {
  if (dt <= 0.0f) return;
  Sync();
  CheckColliders();
  for (auto& [seq, b] : bodies_) PreStep(*b, dt);
  world_->stepSimulation(dt, 0, dt);
  for (auto& [seq, b] : bodies_) PostStep(*b);
  CollectContacts();
  Deliver();
}

// ---- contacts

BodyRecord* PhysicsWorld::BodyOf(const btCollisionObject* o) const {
  if (o->getUserIndex() == kBodyObject) return static_cast<BodyRecord*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRecord*>(o->getUserPointer())->owner;
  return nullptr;
}

ColliderRecord* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRecord*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyRecord*>(o->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (b->compound && childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
  return b->solids.front();
}

bool PhysicsWorld::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
  BodyRecord* ba = BodyOf(a);
  BodyRecord* bb = BodyOf(b);
  if (!ba && !bb) return false;  // scenery never touches scenery
  if (ba == bb) return false;    // a body's own parts
  auto solidsOf = [](const btCollisionObject* o) {
    return o->getUserIndex() != kBodyObject || !static_cast<BodyRecord*>(o->getUserPointer())->solids.empty();
  };
  if (!solidsOf(a) || !solidsOf(b)) return false;
  bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
  if (!trigger && !(ba && !ba->kinematic) && !(bb && !bb->kinematic)) return false;  // nothing here can move in answer
  // Apart only if every collider pair between the two is, by layers or by exemption. The
  // records' layers, not the broadphase handles: those are stale while a proxy is remade.
  // Read in place: this runs for every touching pair every step.
  auto collidersOf = [](const btCollisionObject* o, ColliderRecord*& own) -> std::span<ColliderRecord* const> {
    if (o->getUserIndex() != kColliderObject) return static_cast<BodyRecord*>(o->getUserPointer())->solids;
    own = static_cast<ColliderRecord*>(o->getUserPointer());
    return {&own, 1};
  };
  ColliderRecord *ownA = nullptr, *ownB = nullptr;
  for (ColliderRecord* x : collidersOf(a, ownA))
    for (ColliderRecord* y : collidersOf(b, ownB))
      if (PartsMayTouch(*x, *y)) return true;
  return false;
}

bool PhysicsWorld::PartsMayTouch(const ColliderRecord& a, const ColliderRecord& b) const {
  return (MaskOf(a.layer) & (1 << b.layer)) && !Ignored(*a.collider, *b.collider);
}

bool PhysicsWorld::ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) const {
  auto* x = static_cast<ColliderRecord*>(a->getUserPointer());
  auto* y = static_cast<ColliderRecord*>(b->getUserPointer());
  return !x || !y || PartsMayTouch(*x, *y);
}

bool PhysicsWorld::Ignored(const Collider& a, const Collider& b) const {
  if (ignored_.empty()) return false;
  std::uint64_t ia = IdOf(a), ib = IdOf(b);
  if (!ignoreCount_.count(ia) || !ignoreCount_.count(ib)) return false;
  return ignored_.count(KeyOf(ia, ib)) > 0;
}

void PhysicsWorld::AddContact(ColliderRecord* a, ColliderRecord* b, const btManifoldPoint& pt, const btVector3& at,
                              bool aIsBody0) {
  if (a == b || Ignored(*a->collider, *b->collider)) return;
  bool swap = b->seq < a->seq;
  ColliderRecord* lo = swap ? b : a;
  ColliderRecord* hi = swap ? a : b;
  bool loIsBody0 = swap ? !aIsBody0 : aIsBody0;
  auto [it, fresh] = contacts_.try_emplace({lo->seq, hi->seq});
  Contact& k = it->second;
  if (fresh) {
    k.a = lo->ref;
    k.b = hi->ref;
    k.trigger = lo->trigger || hi->trigger;
    Vector3 va = lo->owner ? lo->owner->stepVelocity : Vector3::zero();
    Vector3 vb = hi->owner ? hi->owner->stepVelocity : Vector3::zero();
    k.relativeVelocity = vb - va;
  }
  if (k.trigger || k.points.size() >= 8) return;
  // Bullet's normal points from body 1 towards body 0.
  Vector3 n = FromBt(pt.m_normalWorldOnB);
  k.points.push_back({FromBt(at), loIsBody0 ? n : -n});
}

void PhysicsWorld::CollectContacts() {
  contacts_.clear();
  const auto& predictive = static_cast<DynamicsWorld*>(world_.get())->predictive();
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    // The dispatcher holds the swept contacts too; they are read below, with their part.
    if (predictive.findLinearSearch(m) < predictive.size()) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactDistance) continue;
      ColliderRecord* a = ColliderOf(m->getBody0(), pt.m_index0);
      ColliderRecord* b = ColliderOf(m->getBody1(), pt.m_index1);
      if (a && b) AddContact(a, b, pt, (pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f, true);
    }
  }
  // Swept contacts of continuous bodies: the hit happens within this step.
  for (int i = 0; i < predictive.size(); ++i) {
    btPersistentManifold* m = predictive[i];
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      BodyRecord* swept = BodyOf(m->getBody0());
      ColliderRecord* a = ColliderOf(m->getBody0(), swept ? swept->sweepSolid : -1);
      ColliderRecord* b = ColliderOf(m->getBody1(), pt.m_index1);
      // Which part of a compound was hit, when the sweep did not name it: the one whose
      // bounds are nearest the point.
      if (BodyRecord* owner = BodyOf(m->getBody1());
          pt.m_index1 < 0 && owner && owner->compound && owner->solids.size() > 1) {
        float best = 1e30f;
        for (std::size_t s = 0; s < owner->solids.size(); ++s) {
          btVector3 lo, hi;
          owner->solids[s]->shape->getAabb(owner->body->getWorldTransform() * owner->solids[s]->local, lo, hi);
          btVector3 p = pt.m_positionWorldOnB;
          btVector3 clamped(std::clamp(p.x(), lo.x(), hi.x()), std::clamp(p.y(), lo.y(), hi.y()),
                            std::clamp(p.z(), lo.z(), hi.z()));
          float d = (clamped - p).length2();
          if (d < best) best = d, b = owner->solids[s];
        }
      }
      // The solver needs the sphere's centre at the hit; the report gives where it meets the surface.
      btVector3 at = pt.m_positionWorldOnB - pt.m_normalWorldOnB * m->getBody0()->getCcdSweptSphereRadius();
      if (a && b) AddContact(a, b, pt, at, true);
    }
  }
}

namespace {

void DeliverTo(GameObject* target, const Ref<Collider>& other, int phase, bool trigger, const Collision* collision) {
  Ref<GameObject> self(target);
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components()) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    if (!Receivable(self.get())) return;
    Component* c = ref.get();
    Collider* o = other.get();
    if (!c || !c->enabled() || !o) continue;
    static constexpr const char* kHooks[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                                 {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    Contain(*c, kHooks[trigger][phase], [&] {
      if (trigger) {
        if (phase == 0)
          c->OnTriggerEnter(*o);
        else if (phase == 1)
          c->OnTriggerStay(*o);
        else
          c->OnTriggerExit(*o);
      } else {
        if (phase == 0)
          c->OnCollisionEnter(*collision);
        else if (phase == 1)
          c->OnCollisionStay(*collision);
        else
          c->OnCollisionExit(*collision);
      }
    });
  }
}

// phase: 0 enter, 1 stay, 2 exit. `flip` when `self` is the contact's second collider.
void DeliverSide(const Ref<Collider>& self, const Ref<Collider>& other, int phase, bool trigger,
                 const Vector3& relativeVelocity, const std::vector<ContactPoint>& points, bool flip) {
  Collider* s = self.get();
  Collider* o = other.get();
  if (!s || !o || !Receivable(&s->gameObject())) return;
  Collision collision;
  if (!trigger) {
    collision.collider = o;
    collision.gameObject = &o->gameObject();
    collision.relativeVelocity = flip ? -relativeVelocity : relativeVelocity;
    collision.contacts = points;
    if (flip)
      for (auto& p : collision.contacts) p.normal = -p.normal;
  }
  Ref<GameObject> bodyObject;
  if (Rigidbody* rb = s->attachedRigidbody(); rb && &rb->gameObject() != &s->gameObject())
    bodyObject = &rb->gameObject();
  DeliverTo(&s->gameObject(), other, phase, trigger, &collision);
  if (GameObject* g = bodyObject.get(); g && Receivable(g)) DeliverTo(g, other, phase, trigger, &collision);
}

}  // namespace

void PhysicsWorld::Deliver() {
  struct Event {
    Contact contact;
    int phase;
  };
  std::vector<Event> events;
  auto prev = previous_.begin();
  for (auto& [key, k] : contacts_) {
    for (; prev != previous_.end() && prev->first < key; ++prev) events.push_back({prev->second, 2});
    bool stay = prev != previous_.end() && prev->first == key;
    if (stay) {
      // A collider turned trigger or solid while touching: the old kind ends, the new one starts.
      if (prev->second.trigger != k.trigger) {
        events.push_back({prev->second, 2});
        stay = false;
      }
      ++prev;
    }
    events.push_back({k, stay ? 1 : 0});
  }
  for (; prev != previous_.end(); ++prev) events.push_back({prev->second, 2});
  previous_ = std::move(contacts_);
  contacts_.clear();
  // Callbacks may create, move, switch off or destroy anything; the events are copies.
  for (auto& e : events) {
    const Contact& k = e.contact;
    DeliverSide(k.a, k.b, e.phase, k.trigger, k.relativeVelocity, k.points, false);
    DeliverSide(k.b, k.a, e.phase, k.trigger, k.relativeVelocity, k.points, true);
  }
}

// ---- queries

namespace {

bool Eligible(const ColliderRecord* c, int mask, bool triggers) {
  return c && (mask & (1 << c->collider->gameObject().layer())) && (triggers || !c->trigger);
}

bool AnyEligible(const btCollisionObject* o, int mask, bool triggers) {
  if (o->getUserIndex() == kColliderObject)
    return Eligible(static_cast<ColliderRecord*>(o->getUserPointer()), mask, triggers);
  if (o->getUserIndex() != kBodyObject) return false;
  for (ColliderRecord* c : static_cast<BodyRecord*>(o->getUserPointer())->solids)
    if (Eligible(c, mask, triggers)) return true;
  return false;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                           std::vector<RaycastHit>* all, int layerMask, bool triggers) {
  Sync();
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
  float length = std::min(maxDistance, kMaxRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

  struct Callback : btCollisionWorld::RayResultCallback {
    PhysicsWorld& w;
    int mask;
    bool triggers, keepAll;
    btVector3 from, to;
    float length;
    std::map<std::uint64_t, RaycastHit> hits;  // by collider, the nearest hit of each
    Callback(PhysicsWorld& world, int m, bool t, bool a, btVector3 f, btVector3 e, float l)
        : w(world), mask(m), triggers(t), keepAll(a), from(f), to(e), length(l) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return AnyEligible(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      int child =
          r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderRecord* c = w.ColliderOf(r.m_collisionObject, child);
      // A ray that starts inside a collider does not hit it.
      if (!Eligible(c, mask, triggers) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
      btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      RaycastHit h;
      h.point = FromBt(from.lerp(to, r.m_hitFraction));
      h.normal = FromBt(normal.normalized());
      h.distance = r.m_hitFraction * length;
      h.collider = c->collider;
      h.gameObject = &c->collider->gameObject();
      auto [it, fresh] = hits.try_emplace(c->seq, h);
      if (!fresh && h.distance < it->second.distance) it->second = h;
      m_collisionObject = r.m_collisionObject;
      if (keepAll) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      return r.m_hitFraction;
    }
  } cb(*this, layerMask, triggers, all != nullptr, from, to, length);
  world_->rayTest(from, to, cb);
  if (cb.hits.empty()) return false;
  std::vector<RaycastHit> sorted;
  for (auto& [seq, h] : cb.hits) sorted.push_back(h);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (hit) *hit = sorted.front();
  if (all) *all = std::move(sorted);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask, bool triggers) {
  Sync();
  std::vector<Collider*> out;
  if (!(radius > 0.0f)) return out;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

  struct Callback : btCollisionWorld::ContactResultCallback {
    PhysicsWorld& w;
    const btCollisionObject* probe;
    int mask;
    bool triggers;
    std::set<std::uint64_t> seen;
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    Callback(PhysicsWorld& world, const btCollisionObject* p, int m, bool t)
        : w(world), probe(p), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return AnyEligible(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      bool firstIsProbe = w0->getCollisionObject() == probe;
      const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
      ColliderRecord* c = w.ColliderOf(other->getCollisionObject(), firstIsProbe ? i1 : i0);
      if (cp.getDistance() <= 1e-4f && Eligible(c, mask, triggers) && seen.insert(c->seq).second)
        found.emplace_back(c->seq, c->collider);
      return 0;
    }
  } cb(*this, &probe, layerMask, triggers);
  world_->contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end());
  for (auto& [seq, c] : cb.found) out.push_back(c);
  return out;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  std::uint64_t ia = IdOf(a), ib = IdOf(b);
  auto key = KeyOf(ia, ib);
  if (ignore == (ignored_.count(key) > 0)) return;
  if (ignore) {
    ignored_.insert(key);
    ++ignoreCount_[ia];
    ++ignoreCount_[ib];
  } else {
    ignored_.erase(key);
    for (auto id : {ia, ib})
      if (--ignoreCount_[id] <= 0) ignoreCount_.erase(id);
  }
  Sync();
  ColliderRecord* ra = a.record_;
  ColliderRecord* rb = b.record_;
  if (!ra || !rb) return;
  // An ignored pair forgets its contact at once, without an exit.
  previous_.erase(KeyOf(ra->seq, rb->seq));
  auto objectOf = [](ColliderRecord* r) -> btCollisionObject* {
    if (r->object) return r->object.get();
    return r->owner && r->owner->inWorld ? r->owner->body.get() : nullptr;
  };
  btCollisionObject* oa = objectOf(ra);
  btCollisionObject* ob = objectOf(rb);
  if (!oa || !ob || oa == ob) return;
  if (ignore)
    broadphase_->getOverlappingPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(),
                                                                  dispatcher_.get());
  else
    world_->refreshBroadphaseProxy(oa);  // lets the broadphase find the pair again
}

void PhysicsWorld::RefreshFilters() {
  // Bodies take their new masks when rebuilt before the next step: once, however many
  // pairs a set-up changes. Pair tests read the matrix itself meanwhile.
  for (auto& [seq, b] : bodies_) b->dirty = true;
  for (auto& [seq, c] : colliders_)
    if (c->object) {
      c->object->getBroadphaseHandle()->m_collisionFilterMask = MaskOf(c->layer);
      world_->refreshBroadphaseProxy(c->object.get());
    }
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  world_->setGravity(ToBt(g));
  for (auto& [seq, b] : bodies_)
    if (!b->kinematic && b->gravity) b->body->setGravity(ToBt(g));
}

int PhysicsWorld::MaskOf(int layer) const { return LayerCollisionMask(layer); }

bool PhysicsWorld::Sleeping(const Rigidbody& rb) const { return rb.record_ && !rb.record_->body->isActive(); }

void PhysicsWorld::Wake(Rigidbody& rb) {
  if (rb.record_) rb.record_->body->activate(true);
}

void PhysicsWorld::BoundsOf(const Collider& c, Vector3& min, Vector3& max) {
  Sync();
  ColliderRecord* r = c.record_;
  if (!r || !r->shape) return;
  btTransform pose = r->object  ? r->object->getWorldTransform()
                     : r->owner ? r->owner->body->getWorldTransform() * r->local
                                : btTransform::getIdentity();
  btVector3 lo, hi;
  r->shape->getAabb(pose, lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
}

std::vector<ColliderShape> PhysicsWorld::DebugShapes() {
  Sync();
  std::vector<ColliderShape> out;
  for (auto& [seq, r] : colliders_) {
    if (!r->shape || (!r->object && !r->owner)) continue;
    btTransform pose = r->object ? r->object->getWorldTransform() : r->owner->body->getWorldTransform() * r->local;
    ColliderShape s;
    s.collider = r->collider;
    s.isTrigger = r->trigger;
    s.isStatic = r->owner == nullptr;
    s.position = FromBt(pose.getOrigin());
    s.rotation = FromBt(pose.getRotation());
    Vector3 scale{std::fabs(r->scale.x), std::fabs(r->scale.y), std::fabs(r->scale.z)};
    if (auto* box = dynamic_cast<BoxCollider*>(r->collider)) {
      s.kind = ColliderShape::Kind::Box;
      s.size = Vector3::Scale(box->size, scale);
    } else if (dynamic_cast<SphereCollider*>(r->collider)) {
      s.kind = ColliderShape::Kind::Sphere;
      s.size = {static_cast<btSphereShape*>(r->shape.get())->getRadius(), 0, 0};
    } else if (dynamic_cast<CapsuleCollider*>(r->collider)) {
      auto* shape = static_cast<btCapsuleShape*>(r->shape.get());
      s.kind = ColliderShape::Kind::Capsule;
      s.size = {shape->getRadius(), shape->getHalfHeight() * 2.0f + shape->getRadius() * 2.0f, 0};
      // Turn the capsule's own axis onto local y.
      int axis = shape->getUpAxis();
      if (axis == 0) s.rotation = s.rotation * Quaternion::AngleAxis(-90.0f, Vector3::forward());
      if (axis == 2) s.rotation = s.rotation * Quaternion::AngleAxis(90.0f, Vector3::right());
    } else {
      btVector3 lo, hi;
      r->shape->getAabb(pose, lo, hi);
      s.kind = dynamic_cast<TerrainCollider*>(r->collider) ? ColliderShape::Kind::Terrain : ColliderShape::Kind::Mesh;
      s.position = FromBt((lo + hi) * 0.5f);
      s.rotation = Quaternion::identity();
      s.size = FromBt(hi - lo);
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace engine
