// Shapes and Bullet objects: how bodies and colliders are built, placed and put in the world.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

using namespace physics_detail;

// ---- shapes and Bullet objects

void PhysicsWorld::ReadShape(ColliderRecord& c) {
  Collider& col = *c.collider;
  c.shape.reset();  // before MakeShape: the old shape may read arrays MakeShape replaces
  c.ground.reset();
  c.scale = col.transform().lossyScale();
  c.trigger = col.isTrigger;
  c.layer = col.gameObject().layer();
  c.shapeDirty = false;
  Vector3 offset;
  c.shape.reset(col.MakeShape(c.scale, offset));
  c.offset = offset;
  // Lets ShapesMayTouch get from a bare shape, such as a compound's child, back to its record. A
  // shape without this pointer passes that test against any other.
  if (c.shape) c.shape->setUserPointer(&c);
  if (auto* terrain = dynamic_cast<TerrainCollider*>(&col); terrain && c.shape) {
    const HeightField& f = terrain->heightField();
    c.ground = MakeGroundBounds(*c.shape, f.width, f.depth);
  }
}

// Stores the collider's pose in its body's frame, as inverse(body) * collider, with the shape's
// offset applied last, in the collider's own frame. With both unrotated, a body at x = 10 and a
// collider at x = 12 give x = 2 before the offset. Without an owner only the stamp is taken, and
// c.local keeps its old value.
void PhysicsWorld::ReadLocalPose(ColliderRecord& c) {
  const Transform& t = c.collider->transform();
  c.stamp = t.changeStamp();
  if (!c.owner) return;
  const Transform& bt = c.owner->rb->transform();
  btTransform local = &t == &bt ? btTransform::getIdentity() : PoseOf(bt).inverse() * PoseOf(t);
  c.local = local * OffsetOf(c.offset);
}

// Starts from a detached record, so it also serves to move a collider between bodies. A null shape
// leaves it with no owner and no object. Statics and triggers enter the world here; a solid only
// marks its body dirty and becomes part of it in BuildBody.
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
    // Must come before the removal, which clears the broadphase handle that WakeTouching reads its
    // box from.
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
  // The dispatcher skips pairs in which neither side is active, so a resting body on sleeping
  // scenery costs no narrowphase work.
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
  // Counts as active even while its body sleeps, so the dispatcher goes on testing the trigger
  // against sleeping or static objects.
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

// Wakes sleeping dynamic bodies whose broadphase boxes overlap this object's. Boxes are looser
// than shapes, so a close neighbour that does not touch may wake too.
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

// Solids on layers 2 and 5 give group 4 | 32 = 36 and the union of both masks. ShouldCollide then
// looks for one collider pair that may touch.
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
void PhysicsWorld::BuildBody(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  // Bullet files a body by its flags and filter when it is added, so it leaves the world before
  // these change and comes back in AddToWorld.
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
  // A lone solid at the body's origin needs no compound; ColliderOf then falls back to
  // solids.front().
  if (b.solids.size() == 1 && NearIdentity(b.solids[0]->local)) {
    shape = b.solids[0]->shape.get();
  } else if (!b.solids.empty()) {
    // More than four children get Bullet's bounds tree. Children are added in the order of
    // b.solids because ColliderOf uses the child index to look up that list. The compound does not
    // own the child shapes; the records do.
    auto* c = new btCompoundShape(b.solids.size() > 4, static_cast<int>(b.solids.size()));
    for (ColliderRecord* s : b.solids) c->addChildShape(s->local, s->shape.get());
    compound.reset(c);
    shape = c;
  }
  body.setCollisionShape(shape);
  b.compound = std::move(compound);  // the old compound goes only after the body lets go of it

  // Bullet takes a mass of zero to mean static, so a dynamic body is kept at kMinMass or above.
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
    // An empty shape has no inertia to compute, so a tenth of the mass stands in on each axis:
    // mass 2 gives 0.2. Compounds and other non-convex shapes go by their bounds.
    if (shape == emptyShape_.get())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else if (shape->isConvex())
      shape->calculateLocalInertia(mass, inertia);
    else
      inertia = BoundsInertia(*shape, mass);
    body.setMassProps(mass, inertia);
    // A body that was kinematic still has DISABLE_DEACTIVATION, which activate() does not replace;
    // unless forced out of it, the body would never sleep.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  // setMassProps changes only the local inertia; this brings the world-space tensor into line with
  // it.
  body.updateInertiaTensor();
  if (b.kinematic || !b.gravity) {
    // Has to be set before AddToWorld, since addRigidBody gives world gravity to dynamic bodies
    // without this flag.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  } else {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world_->getGravity());
  }
  // A zero threshold turns sweeping off, so a body that is no longer continuous does not keep its
  // earlier setting.
  body.setCcdMotionThreshold(0.0f);
  body.setCcdSweptSphereRadius(0.0f);
  if (b.continuous && !b.kinematic) SizeSweep(b);
  AddToWorld(b);
  PlaceFollowers(b);
}

void PhysicsWorld::PlaceStatic(ColliderRecord& c) {
  WakeTouching(*c.object);  // what it held up where it was, then what it meets where it goes
  c.object->setWorldTransform(PoseOf(c.collider->transform()) * OffsetOf(c.offset));
  // Has to sit between the two wakes: WakeTouching searches with the stored box, so without the
  // update the second call would search the old place again.
  world_->updateSingleAabb(c.object.get());
  SceneryMoved(*world_);
  WakeTouching(*c.object);
}

// Relies on each record in b.triggers having an object: Assign creates it right after listing the
// record, and Detach drops both. It follows the body's simulated transform, not the collider's
// Transform.
void PhysicsWorld::PlaceFollowers(BodyRecord& b) {
  for (ColliderRecord* t : b.triggers) {
    t->object->setWorldTransform(b.body->getWorldTransform() * t->local);
    world_->updateSingleAabb(t->object.get());
  }
}

}  // namespace engine
