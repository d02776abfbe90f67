// Which pairs may touch, and the contacts of a step reported as enter, stay and exit.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <span>

#include "engine/core/Fault.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

namespace {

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

}  // namespace

std::unique_ptr<btCollisionDispatcher> physics_detail::MakeDispatcher(btCollisionConfiguration* config,
                                                                      PhysicsWorld& w) {
  auto dispatcher = std::make_unique<Dispatcher>(config, w);
  UseGroundPairs(*dispatcher);
  return dispatcher;
}

std::unique_ptr<btOverlapFilterCallback> physics_detail::MakePairFilter(PhysicsWorld& w) {
  return std::make_unique<PairFilter>(w);
}

bool physics_detail::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* w = PhysicsWorld::Instance();
  return !w || w->ShapesMayTouch(a, b);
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
  const auto& predictive = PredictiveManifolds(*world_);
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

unsigned HookOf(int phase, bool trigger) { return (trigger ? kTriggerEnterHook : kCollisionEnterHook) << phase; }

bool TakesHook(const GameObject& target, unsigned hook) {
  for (auto& c : target.components())
    if (c->ContactHooks() & hook) return true;
  return false;
}

void DeliverTo(GameObject* target, const Ref<Collider>& other, int phase, bool trigger, const Collision* collision) {
  Ref<GameObject> self(target);
  const unsigned hook = HookOf(phase, trigger);
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components())
    if (c->ContactHooks() & hook) comps.emplace_back(c.get());
  if (comps.empty()) return;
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
  Ref<GameObject> bodyObject;
  if (Rigidbody* rb = s->attachedRigidbody(); rb && &rb->gameObject() != &s->gameObject())
    bodyObject = &rb->gameObject();
  // Most touches reach no hook at all: then the contact points are not even copied.
  const unsigned hook = HookOf(phase, trigger);
  if (!TakesHook(s->gameObject(), hook) && !(bodyObject && TakesHook(*bodyObject, hook))) return;
  Collision collision;
  if (!trigger) {
    collision.collider = o;
    collision.gameObject = &o->gameObject();
    collision.relativeVelocity = flip ? -relativeVelocity : relativeVelocity;
    collision.contacts = points;
    if (flip)
      for (auto& p : collision.contacts) p.normal = -p.normal;
  }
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
  for (auto& c : colliders_)
    if (c->object) {
      c->object->getBroadphaseHandle()->m_collisionFilterMask = MaskOf(c->layer);
      world_->refreshBroadphaseProxy(c->object.get());
    }
}

int PhysicsWorld::MaskOf(int layer) const { return LayerCollisionMask(layer); }

}  // namespace engine
