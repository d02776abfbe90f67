#pragma once
// Scene queries, layers and the physics system's set-up.
//
// Layers: every object has a layer 0-31 (GameObject::layer). Two colliders touch
// only when the layer collision matrix allows their layers (all pairs by default).
// Queries take a mask of layers; the default mask leaves out IgnoreRaycastLayer.
//
// Triggers: queries report trigger colliders unless told otherwise, as
// `queriesHitTriggers` says (true by default); put trigger volumes that should not
// stop rays on IgnoreRaycastLayer, or pass QueryTriggerInteraction::Ignore.
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Ref<Collider> collider;
  GameObject* gameObject = nullptr;  // the collider's object; valid until the end of the frame
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One collider's shape for a debug view.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };
  Kind kind = Kind::Box;
  Vector3 position;  // world centre
  Quaternion rotation;
  // Box: full extents; Sphere: radius in x; Capsule: radius in x, end-to-end height in y,
  // along the rotation's local y; Mesh and Terrain: world bounds size (position = bounds centre).
  Vector3 size;
  bool isTrigger = false;
  bool isStatic = true;
  const Collider* collider = nullptr;
};

namespace Physics {

inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr int AllLayers = ~0;
inline constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

// The nearest collider along the ray within maxDistance. `direction` need not be unit length.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
             int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The nearest hit on a collider `accept` takes: the first of those RaycastAll would list.
// Quicker than RaycastAll, as what lies beyond that hit is not tested; `accept` may be
// asked about a collider more than once and in any order.
bool RaycastFirst(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                  const std::function<bool(const Collider&)>& accept, int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider whose volume meets the sphere, each once: an object with two
// colliders appears twice. Valid until the end of the frame.
std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// The pair never touches (no contacts, no trigger calls) until told otherwise.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
bool GetIgnoreCollision(const Collider& a, const Collider& b);
// The layer collision matrix.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);
Vector3 gravity();
void SetGravity(const Vector3& g);

// Every enabled collider's shape and pose, for a debug drawing.
std::vector<ColliderShape> DebugShapes();

}  // namespace Physics

// Registers the physics components with the registry.
void RegisterPhysicsComponents();
// Registers the components and adds the physics system to the frame (once).
void RegisterPhysics();
// Removes the system and frees its world (tests, shutdown).
void UnregisterPhysics();

}  // namespace engine
