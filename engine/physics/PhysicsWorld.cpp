// The world's life, the registration of bodies and colliders, and the step.
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

// Keeps the scene's bodies and colliders in step with one Bullet world. Components are only queued
// when added; Sync turns the started ones into records, bodies before colliders, so a collider can
// find the body it belongs to. A step runs Sync, then CheckColliders and PreStep to carry game
// changes into Bullet, then the simulation, then PostStep to write poses and velocities back, and
// contact reports come last. Transform change stamps tie these stages together: a stamp that
// differs from the recorded one means game code moved the object, so whatever writes or reads a
// pose must also record the stamp.
PhysicsWorld* PhysicsWorld::instance_ = nullptr;

PhysicsWorld::PhysicsWorld() {
  instance_ = this;
  // Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms, every
  // element written at start (4.4 MB resident); a fight needs far fewer at once, and past
  // the pool Bullet allocates as it goes.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = MakeDispatcher(config_.get(), *this);
  broadphase_ = MakeBroadphase();
  filter_ = MakePairFilter(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = MakeSolver();
  world_ = MakeDynamicsWorld(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(), *this);
  world_->setGravity(ToBt(Physics::gravity()));
  // Bounds of sleeping and static objects are refreshed where they move.
  world_->setForceUpdateAllAabbs(false);
  // A new body is constructed with this shared shape, as its colliders are not known until later
  // in Sync.
  emptyShape_ = std::make_unique<btEmptyShape>();
  // Both hooks are global to Bullet and not part of world_, so the destructor has to take them
  // back.
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

// Objects leave the Bullet world before their records are freed, as the world holds plain pointers
// to them. Components that still live get a null record_, so a later RemoveBody or RemoveCollider
// on them returns at once.
PhysicsWorld::~PhysicsWorld() {
  for (auto& [seq, b] : bodies_) {
    RemoveFromWorld(*b);
    if (Rigidbody* rb = b->ref.get()) rb->record_ = nullptr;
  }
  for (auto& c : colliders_) {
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
  // From here on NearestBody passes over this component, so the orphaned colliders cannot be given
  // back to it.
  rb.record_ = nullptr;
  RemoveFromWorld(*b);
  // A copy of both lists, so the loop does not depend on what Detach does to the body's own.
  std::vector<ColliderRecord*> orphans = b->solids;
  orphans.insert(orphans.end(), b->triggers.begin(), b->triggers.end());
  for (ColliderRecord* c : orphans) {
    Detach(*c);
    // Found a new owner (a body higher up, or none) at the next sync.
    pendingColliders_.push_back(c->ref);
  }
  // Frees the record, so b must not be used after this.
  bodies_.erase(b->seq);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  c.record_ = nullptr;
  BodyRecord* owner = r->owner;
  Detach(*r);
  if (owner) BuildBody(*owner);  // drop the shape before it goes
  // The binary search relies on colliders_ being sorted by seq, which holds because Sync appends
  // each new record with the next higher number.
  auto it = std::lower_bound(colliders_.begin(), colliders_.end(), r->seq,
                             [](const std::unique_ptr<ColliderRecord>& rec, std::uint64_t seq) { return rec->seq < seq; });
  if (it != colliders_.end() && it->get() == r) colliders_.erase(it);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  // Only marked here; CheckColliders rebuilds it in the next step. A collider without a record
  // needs no mark, as Sync reads its shape when it makes one.
  if (c.record_) c.record_->shapeDirty = true;
}

void PhysicsWorld::Forget(const Collider& c) {
  std::uint64_t id = IdOf(c);
  // A collider without a count is in no ignored pair, which spares the walk through the whole set.
  // With pairs (5,7), (5,9) and (7,9), forgetting 5 drops the first two, lowers the counts of 7
  // and 9 from 2 to 1 and leaves (7,9) alone.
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

// Climbs from the object itself to the root, and takes the first Rigidbody that has a record. One
// still waiting for its Start is passed over, so a collider may first go to a body higher up or
// become static; ReassignSubtree moves it once the nearer body is registered. Null means static.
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
    // Entries that fail here are dropped, not kept waiting. The record_ test also makes a body
    // queued twice harmless, as the first entry has set it by then.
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
    // Recorded with the pose just set, so PreStep does not take the body for one moved by game
    // code.
    rec->stamp = rb->transform().changeStamp();
    rb->record_ = rec.get();
    rec->seq = nextSeq_++;
    added.push_back(rec.get());
    bodies_.emplace(rec->seq, std::move(rec));
  }
  pendingBodies_ = std::move(waitingBodies);
  // Done after the whole batch is registered, so with two new bodies nested in each other the
  // colliders find the nearer one whichever was queued first.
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
      colliders_.push_back(std::move(rec));  // the newest comes last
      ReadShape(*r);
    }
    // A collider already placed is left as it is. One orphaned by RemoveBody still has its record
    // and only needs a new owner.
    if (!r->owner && !r->object) Assign(*r, NearestBody(c->gameObject()));
  }
  pendingColliders_ = std::move(waiting);
  // Last, so a body that gained several colliders is built once.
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

// ---- the step

void PhysicsWorld::CheckColliders() {
  for (auto& rec : colliders_) {
    ColliderRecord& c = *rec;
    Collider& col = *c.collider;
    const Transform& t = col.transform();
    // The scale is compared only when the stamp changed, which spares resting colliders that work.
    // A change of isTrigger needs a rebuild because solids are part of the body's shape while
    // triggers have an object of their own.
    bool stampChanged = t.changeStamp() != c.stamp;
    bool rebuild = c.shapeDirty || col.isTrigger != c.trigger || (stampChanged && t.lossyScale() != c.scale);
    if (rebuild) {
      BodyRecord* owner = c.owner;
      Detach(c);
      // The owner is built without the collider first, so it has let go of the old shape before
      // ReadShape runs.
      if (owner) BuildBody(*owner);
      ReadShape(c);
      // Not `owner`: a collider that had no shape yet never got one.
      Assign(c, NearestBody(col.gameObject()));
      continue;
    }
    if (col.gameObject().layer() != c.layer) {
      c.layer = col.gameObject().layer();
      if (c.object) {
        // The group is one bit per layer: layer 3 gives 1 << 3 = 8. Pairs already found keep to
        // the old filter until the proxy is refreshed.
        c.object->getBroadphaseHandle()->m_collisionFilterGroup = 1 << c.layer;
        c.object->getBroadphaseHandle()->m_collisionFilterMask = MaskOf(c.layer);
        world_->refreshBroadphaseProxy(c.object.get());
      } else if (c.owner) {
        c.owner->dirty = true;  // the body's broadphase filter comes from its solids' layers
      }
    }
    if (!stampChanged) continue;
    // On its body's own object it moved with the body: its pose on the body stays.
    if (c.owner && &t == &c.owner->rb->transform() && col.gameObject().GetComponent<Rigidbody>() == c.owner->rb) {
      c.stamp = t.changeStamp();
      continue;
    }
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
    // Copied first, as ReadLocalPose overwrites c.local.
    btTransform before = c.local;
    ReadLocalPose(c);
    // The small tolerance absorbs rounding in the poses. The distance is squared, so 1e-12 stands
    // for a millionth of a unit; a shift of 0.001 gives 1e-6 and counts as a move.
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
      // The child index is the collider's place in solids, so the two must keep the same order.
      // The last argument has the compound work out its bounds again, which the broadphase update
      // below needs.
      compound->updateChildTransform(static_cast<int>(it - b.solids.begin()), c.local, true);
      if (b.inWorld) world_->updateSingleAabb(b.body.get());
    } else {
      // Without a compound there is no child pose to change; PreStep rebuilds the body later in
      // this same step.
      b.dirty = true;
    }
  }
}

// Carries the component's state into Bullet in a fixed order: settings, a jump, a kinematic
// target, damping, then the pushes gathered since the last step. The rebuild comes first so that
// the rest acts on the current body.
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
    // The interpolation pose is the start point for a kinematic body's velocity, so without this
    // the jump would be counted as speed.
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
    // A move of 0.1 units in a step of 0.02 s gives 5 units per second.
    b.stepVelocity =
        b.moved ? FromBt(body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin()) / dt
                : Vector3::zero();
  } else if (rb.pushed_) {
    float invMass = 1.0f / std::max(rb.mass, kMinMass);
    // Impulses and velocity changes count in full, forces and accelerations for the length of the
    // step; only impulses and forces are divided by mass. With mass 2, impulse 4, force 10 and dt
    // 0.02 the velocity grows by (4 + 0.2) / 2 = 2.1.
    Vector3 v = rb.velocity_ + (rb.impulse_ + rb.force_ * dt) * invMass + rb.velocityChange_ + rb.acceleration_ * dt;
    btVector3 w = ToBt(rb.angularVelocity_ + rb.angularVelocityChange_ + rb.angularAcceleration_ * dt) +
                  body.getInvInertiaTensorWorld() * ToBt(rb.angularImpulse_ + rb.torque_ * dt);
    float maxW = std::max(rb.maxAngularVelocity, 0.0f);
    // A spin of 10 with a limit of 7 is scaled by 0.7 and keeps its axis. The length is above zero
    // whenever the test passes, so the division holds even for a limit of zero.
    if (w.length2() > maxW * maxW) w *= maxW / w.length();
    body.setLinearVelocity(ToBt(v));
    body.setAngularVelocity(w);
    body.activate(true);
  }
  // Cleared for kinematic bodies too, so pushes they received are lost and do not burst out when
  // they become dynamic.
  rb.pushed_ = false;
  rb.force_ = rb.impulse_ = rb.acceleration_ = rb.velocityChange_ = Vector3::zero();
  rb.torque_ = rb.angularImpulse_ = rb.angularAcceleration_ = rb.angularVelocityChange_ = Vector3::zero();
  // Taken before the simulation, as collisions change the velocity.
  if (!b.kinematic) b.stepVelocity = FromBt(body.getLinearVelocity());
}

void PhysicsWorld::PostStep(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  Transform& t = rb.transform();
  // A sleeping body, or a kinematic one without a move, leaves its transform untouched, so its
  // stamp stays the same.
  bool write = b.kinematic ? b.moved : body.isActive();
  if (!b.kinematic) {
    // Limited again, as contacts in the step may have added spin.
    btVector3 w = body.getAngularVelocity();
    float maxW = std::max(rb.maxAngularVelocity, 0.0f);
    if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
  }
  rb.velocity_ = FromBt(body.getLinearVelocity());
  rb.angularVelocity_ = FromBt(body.getAngularVelocity());
  if (!write) return;
  const btTransform& pose = body.getWorldTransform();
  t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  // Without the new stamp the next PreStep would take this write for a move by game code and wake
  // the body each step.
  b.stamp = t.changeStamp();
  // Writing the body's pose also moves the colliders below it; with their stamps recorded,
  // CheckColliders has nothing to do for them.
  for (ColliderRecord* c : b.solids) c->stamp = c->collider->transform().changeStamp();
  for (ColliderRecord* c : b.triggers) c->stamp = c->collider->transform().changeStamp();
  PlaceFollowers(b);
}

void PhysicsWorld::PhysicsStep(float dt) {
  // PreStep divides by dt, so a step without length must not get that far.
  if (dt <= 0.0f) return;
  Sync();
  CheckColliders();
  for (auto& [seq, b] : bodies_) PreStep(*b, dt);
  // With 0 as the limit on substeps Bullet simulates the whole dt as a single step, so PreStep and
  // PostStep each match exactly one.
  world_->stepSimulation(dt, 0, dt);
  for (auto& [seq, b] : bodies_) PostStep(*b);
  CollectContacts();
  Deliver();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  world_->setGravity(ToBt(g));
  // Bullet's own call passes the new gravity on to active bodies only; this loop reaches sleeping
  // ones too, without waking them.
  for (auto& [seq, b] : bodies_)
    if (!b->kinematic && b->gravity) b->body->setGravity(ToBt(g));
}

// A body not yet registered counts as awake.
bool PhysicsWorld::Sleeping(const Rigidbody& rb) const { return rb.record_ && !rb.record_->body->isActive(); }

void PhysicsWorld::Wake(Rigidbody& rb) {
  if (rb.record_) rb.record_->body->activate(true);
}

}  // namespace engine
