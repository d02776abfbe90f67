/*
 * Offers scene queries and physics settings as free functions over the PhysicsWorld that
 * RegisterPhysics creates. Queries go to PhysicsWorld::Instance() and come back false or empty
 * when there is no world. The layer masks, trigger default and gravity are kept in statics here,
 * so they can be set before a world exists and outlast it, and a running world is told when masks
 * or gravity change.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <memory>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {
namespace {

// Bit b of layerMasks[a] is set when layers a and b may collide. All pairs start allowed, and
// IgnoreLayerCollision changes both halves so the matrix stays symmetric.
std::array<int, 32> layerMasks = [] {
  std::array<int, 32> m;
  m.fill(~0);
  return m;
}();
bool hitTriggers = true;
Vector3 gravityValue{0.0f, -9.81f, 0.0f};
std::unique_ptr<PhysicsWorld> system;

bool ValidLayer(int l) { return l >= 0 && l < 32; }

// UseGlobal reads hitTriggers at the time of the query, so a later change affects later queries
// only.
bool Triggers(QueryTriggerInteraction t) {
  return t == QueryTriggerInteraction::UseGlobal ? hitTriggers : t == QueryTriggerInteraction::Collide;
}

}  // namespace

// A layer outside 0 to 31 gets an empty mask, which also avoids indexing past the array.
int LayerCollisionMask(int layer) { return ValidLayer(layer) ? layerMasks[layer] : 0; }

namespace Physics {

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit, int layerMask,
             QueryTriggerInteraction triggers) {
  auto* w = PhysicsWorld::Instance();
  // The world's Raycast serves both forms: a single hit is asked for here with &hit and no list,
  // while RaycastAll passes a list and no hit.
  return w && w->Raycast(origin, direction, maxDistance, &hit, nullptr, layerMask, Triggers(triggers));
}

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(origin, direction, maxDistance, hit, layerMask);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (auto* w = PhysicsWorld::Instance())
    w->Raycast(origin, direction, maxDistance, nullptr, &hits, layerMask, Triggers(triggers));
  return hits;
}

bool RaycastFirst(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                  const std::function<bool(const Collider&)>& accept, int layerMask,
                  QueryTriggerInteraction triggers) {
  auto* w = PhysicsWorld::Instance();
  return w && w->Raycast(origin, direction, maxDistance, &hit, nullptr, layerMask, Triggers(triggers), &accept);
}

std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                     QueryTriggerInteraction triggers) {
  auto* w = PhysicsWorld::Instance();
  return w ? w->OverlapSphere(centre, radius, layerMask, Triggers(triggers)) : std::vector<Collider*>{};
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (auto* w = PhysicsWorld::Instance()) w->IgnoreCollision(a, b, ignore);
}

bool GetIgnoreCollision(const Collider& a, const Collider& b) {
  auto* w = PhysicsWorld::Instance();
  return w && w->Ignored(a, b);
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
  // Invalid layers and settings already in force stop here, which spares the world a needless
  // RefreshFilters.
  if (!ValidLayer(a) || !ValidLayer(b) || GetIgnoreLayerCollision(a, b) == ignore) return;
  // Ignoring layers 3 and 5 clears bit 5 in mask 3 and bit 3 in mask 5.
  if (ignore) {
    layerMasks[a] &= ~(1 << b);
    layerMasks[b] &= ~(1 << a);
  } else {
    layerMasks[a] |= 1 << b;
    layerMasks[b] |= 1 << a;
  }
  // Comes after both masks have changed, so the world does not refresh from a half-updated pair.
  if (auto* w = PhysicsWorld::Instance()) w->RefreshFilters();
}

bool GetIgnoreLayerCollision(int a, int b) { return ValidLayer(a) && ValidLayer(b) && !(layerMasks[a] & (1 << b)); }

bool queriesHitTriggers() { return hitTriggers; }
void SetQueriesHitTriggers(bool on) { hitTriggers = on; }

Vector3 gravity() { return gravityValue; }
void SetGravity(const Vector3& g) {
  gravityValue = g;
  if (auto* w = PhysicsWorld::Instance()) w->SetGravity(g);
}

std::vector<ColliderShape> DebugShapes() {
  auto* w = PhysicsWorld::Instance();
  return w ? w->DebugShapes() : std::vector<ColliderShape>{};
}

}  // namespace Physics

// The flag makes repeat calls harmless: neither the components nor the validator are added twice.
void RegisterPhysicsComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterComponent<Rigidbody>();
  RegisterComponent<BoxCollider>();
  RegisterComponent<SphereCollider>();
  RegisterComponent<CapsuleCollider>();
  RegisterComponent<MeshCollider>();
  RegisterComponent<TerrainCollider>();
  // A non-empty badMode_ holds a collision mode that was not recognised, and it is reported with
  // the object's path.
  Content::AddValidator([](GameObject& g, std::vector<std::string>& errors) {
    for (Rigidbody* rb : g.GetComponents<Rigidbody>())
      if (!rb->badMode_.empty())
        errors.push_back(g.Path() + ": Rigidbody.collisionDetectionMode: expected \"Discrete\" or \"Continuous\", got \"" +
                         rb->badMode_ + "\"");
  });
}

void RegisterPhysics() {
  RegisterPhysicsComponents();
  if (system) return;
  system = std::make_unique<PhysicsWorld>();
  // The engine gets a raw pointer while the static system keeps ownership.
  Engine::AddSystem(system.get());
  // Bodies and colliders already in the scene join now.
  World::Get().VisitActive([](GameObject& g) {
    // Within an object, bodies go in before colliders, since a collider belongs to the nearest
    // enabled body. Disabled colliders are passed over and join through OnEnable.
    for (Rigidbody* rb : g.GetComponents<Rigidbody>())
      if (rb->enabled()) system->AddBody(*rb);
    for (Collider* c : g.GetComponents<Collider>())
      if (c->enabled()) system->AddCollider(*c);
    return true;
  });
}

void UnregisterPhysics() {
  if (!system) return;
  // The engine must let go of its pointer before reset frees the world. RegisterPhysics can then
  // build a new one.
  Engine::RemoveSystem(system.get());
  system.reset();
}

}  // namespace engine
