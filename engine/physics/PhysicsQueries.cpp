// Ray and sphere queries, collider bounds and the debug view of the shapes.
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

using namespace physics_detail;

// ---- queries

namespace {

bool Eligible(const ColliderRecord* c, int mask, bool triggers) {
  return c && (mask & (1 << c->collider->gameObject().layer())) && (triggers || !c->trigger);
}

// Whether a hit on the object may name a collider that is eligible (and taken by `accept`).
bool AnyEligible(const btCollisionObject* o, int mask, bool triggers,
                 const std::function<bool(const Collider&)>* accept = nullptr) {
  auto taken = [&](const ColliderRecord* c) { return Eligible(c, mask, triggers) && (!accept || (*accept)(*c->collider)); };
  if (o->getUserIndex() == kColliderObject) return taken(static_cast<ColliderRecord*>(o->getUserPointer()));
  if (o->getUserIndex() != kBodyObject) return false;
  for (ColliderRecord* c : static_cast<BodyRecord*>(o->getUserPointer())->solids)
    if (taken(c)) return true;
  return false;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                           std::vector<RaycastHit>* all, int layerMask, bool triggers,
                           const std::function<bool(const Collider&)>* accept) {
  Sync();
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
  float length = std::min(maxDistance, kMaxRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

  // Each collider's nearest hit; the full hits are made only for those that are returned.
  struct Nearest {
    ColliderRecord* c;
    float distance;
    float fraction;
    btVector3 normal;  // in world space, as Bullet gave it
  };
  struct Callback : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers, keepAll;
    const std::function<bool(const Collider&)>* accept;
    float length;
    btVector3 from, to;
    PhysicsWorld& w;
    std::vector<Nearest> hits;
    Callback(PhysicsWorld& world, int m, bool t, bool a, const std::function<bool(const Collider&)>* f, float l,
             const btVector3& b, const btVector3& e)
        : mask(m), triggers(t), keepAll(a), accept(f), length(l), from(b), to(e), w(world) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      // What `accept` turns away is not tested at all.
      if (!AnyEligible(o, mask, triggers, accept)) return false;
      // Only what the ray reaches before the nearest hit so far can come first. A body's
      // broadphase bounds are as the step began: its shape's bounding sphere where it is now
      // stands in for them.
      btVector3 end = to;
      if (accept && m_closestHitFraction < 1.0f) {
        if (btRigidBody::upcast(o) ? SphereBeyond(*o) : Beyond(proxy->m_aabbMin, proxy->m_aabbMax)) return false;
        end = from.lerp(to, m_closestHitFraction);
      }
      // Ground the ray passes clear above has no triangle to give it.
      if (o->getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) return true;
      btTransform toLocal = o->getWorldTransform().inverse();
      return !RayClearAbove(*o->getCollisionShape(), toLocal * from, toLocal * end);
    }
    // Whether the ray enters the box only past the nearest hit so far (with room for rounding).
    bool Beyond(const btVector3& lo, const btVector3& hi) const {
      constexpr float kRoom = 0.1f;
      btVector3 d = to - from;
      float enter = 0.0f, leave = 1.0f;
      for (int k = 0; k < 3; ++k) {
        float a = lo[k] - kRoom - from[k], b = hi[k] + kRoom - from[k];
        if (d[k] == 0.0f) {
          if (a > 0.0f || b < 0.0f) return true;
          continue;
        }
        float t0 = a / d[k], t1 = b / d[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
      }
      return enter <= leave && enter * length > m_closestHitFraction * length + kRoom;
    }
    bool SphereBeyond(const btCollisionObject& o) const {
      constexpr float kRoom = 0.1f;
      btVector3 centre;
      btScalar radius;
      o.getCollisionShape()->getBoundingSphere(centre, radius);
      btVector3 along = (to - from) / length;
      float nearest = (o.getWorldTransform() * centre - from).dot(along) - radius;
      return nearest > m_closestHitFraction * length + kRoom;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      int child =
          r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderRecord* c = w.ColliderOf(r.m_collisionObject, child);
      // A ray that starts inside a collider does not hit it.
      if (!Eligible(c, mask, triggers) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
      if (accept && !(*accept)(*c->collider)) return m_closestHitFraction;
      btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      float distance = r.m_hitFraction * length;
      m_collisionObject = r.m_collisionObject;
      if (accept) {
        // RaycastAll's first: the nearest, of two as near the one made first.
        if (hits.empty())
          hits.push_back({c, distance, r.m_hitFraction, normal});
        else if (Nearest& best = hits.front();
                 distance < best.distance || (distance == best.distance && c->seq < best.c->seq))
          best = {c, distance, r.m_hitFraction, normal};
        // Hits a little further than the nearest still come, as one of them may be as near.
        m_closestHitFraction = std::min(1.0f, hits.front().fraction * (1.0f + 1e-5f));
        return m_closestHitFraction;
      }
      auto it = std::find_if(hits.begin(), hits.end(), [c](const Nearest& n) { return n.c == c; });
      if (it == hits.end())
        hits.push_back({c, distance, r.m_hitFraction, normal});
      else if (distance < it->distance)
        *it = {c, distance, r.m_hitFraction, normal};
      if (keepAll) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      return r.m_hitFraction;
    }
  } cb(*this, layerMask, triggers, all != nullptr, accept, length, from, to);
  // The nearest of all hits, or the nearest that is taken, whatever order they come in; a lone
  // nearest hit is Bullet's own, where the order may tell between two at one distance.
  if (all || accept)
    RayTest(*world_, from, to, cb, accept != nullptr);
  else
    world_->rayTest(from, to, cb);
  if (cb.hits.empty()) return false;
  // Nearest first; colliders at the same distance in creation order.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const Nearest& a, const Nearest& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.c->seq < b.c->seq);
  });
  auto make = [&](const Nearest& n) {
    RaycastHit h;
    h.point = FromBt(from.lerp(to, n.fraction));
    h.normal = FromBt(n.normal.normalized());
    h.distance = n.distance;
    h.collider = n.c->collider;
    h.gameObject = &n.c->collider->gameObject();
    return h;
  };
  if (hit) *hit = make(cb.hits.front());
  if (all) {
    all->clear();
    all->reserve(cb.hits.size());
    for (const Nearest& n : cb.hits) all->push_back(make(n));
  }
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
  for (auto& r : colliders_) {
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
