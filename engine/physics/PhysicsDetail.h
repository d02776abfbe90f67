#pragma once
// Constants and small helpers shared by the physics world's parts. Private to engine/physics.
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

struct btDbvtProxy;

namespace engine::physics_detail {

// Points closer than this count as touching.
inline constexpr float kContactDistance = 0.01f;
// Queries reach at most this far: Bullet loses precision on longer rays.
inline constexpr float kMaxRay = 1.0e5f;
inline constexpr float kMinMass = 1.0e-7f;
inline constexpr float kFriction = 0.6f;
// A body falls asleep after 2 s below these speeds (units/s, rad/s). Bullet's own (0.8, 1)
// would stop a slow drift or a slow spin dead.
inline constexpr float kSleepSpeed = 0.1f;
inline constexpr float kSleepSpin = 0.1f;

enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

inline std::uint64_t IdOf(const Object& o) { return (static_cast<std::uint64_t>(o.slot()) << 32) | o.generation(); }

inline std::pair<std::uint64_t, std::uint64_t> KeyOf(std::uint64_t a, std::uint64_t b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

inline bool NearIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-10f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

inline btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

inline btTransform OffsetOf(const Vector3& offset) { return btTransform(btQuaternion::getIdentity(), ToBt(offset)); }

// An object gets nothing more once it is gone, off, or on its way out.
inline bool Receivable(const GameObject* g) {
  if (!g || !g->inWorld() || !g->activeInHierarchy()) return false;
  for (const GameObject* p = g; p; p = p->parent())
    if (p->destroyPending()) return false;
  return true;
}

// Box inertia from the shape's bounds: for compounds and triangle shapes.
inline btVector3 BoundsInertia(const btCollisionShape& shape, float mass) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 e = hi - lo;
  float x = e.x() * e.x(), y = e.y() * e.y(), z = e.z() * e.z();
  return btVector3(y + z, x + z, x + y) * (mass / 12.0f);
}

// Bullet's tree broadphase, quicker to find a moved object's new pairs (PhysicsBroadphase.cpp).
std::unique_ptr<btBroadphaseInterface> MakeBroadphase();
// A proxy of the broadphase's moving set and the lowest x of its bounds there.
struct MovingProxy {
  btScalar minX;
  btDbvtProxy* proxy;
};
// The moving set of a broadphase MakeBroadphase made, by lowest x, and in `width` at least its
// widest bounds along x; null for another broadphase, or while its list is out of order.
const std::vector<MovingProxy>* MovingByX(const btBroadphaseInterface& broadphase, btScalar& width);
// Bullet's constraint solver, quicker for bodies nothing pushes on (PhysicsSolver.cpp).
std::unique_ptr<btSequentialImpulseConstraintSolver> MakeSolver();
// Pair filters that ask the world's collision rules (PhysicsContacts.cpp).
std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration* config, PhysicsWorld& w);
std::unique_ptr<btOverlapFilterCallback> MakePairFilter(PhysicsWorld& w);
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
// The dynamics world with continuous detection for bodies of any shape (PhysicsContinuous.cpp).
std::unique_ptr<btDiscreteDynamicsWorld> MakeDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                                           btConstraintSolver* solver, btCollisionConfiguration* config,
                                                           const PhysicsWorld& owner);
// The highest ground over each region of a heightfield shape made from a grid of
// width x depth heights; null for other shapes.
std::shared_ptr<const GroundBounds> MakeGroundBounds(const btCollisionShape& shape, int width, int depth);
// Whether a box in a heightfield's own space lies clear above every triangle the field would
// test against it (false for any other shape, or when unsure).
bool ClearAbove(const btCollisionShape& field, const btVector3& lo, const btVector3& hi);
// Whether a ray from `from` to `to` in a heightfield's own space stays clear above all of it
// (false for any other shape, when unsure, or when the ray is long for the field's grid).
bool RayClearAbove(const btCollisionShape& field, const btVector3& from, const btVector3& to);
// Convex shapes against heightfields: Bullet's test, left out while the shape is clear above.
void UseGroundPairs(btCollisionDispatcher& dispatcher);
// A piece of scenery moved or its broadphase entry was made again: the sweeps look it up anew.
void SceneryMoved(btDiscreteDynamicsWorld& world);
// btCollisionWorld::rayTest for a callback whose answer is the same in any order of the
// objects; `nearestFirst`: it keeps only the nearest hit, its closest fraction being how far.
void RayTest(btDiscreteDynamicsWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb, bool nearestFirst);
// Where a body's swept sphere sits and how big it is.
void SizeSweep(BodyRecord& b);
// The swept contacts of continuous bodies, for the contact pass.
const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds(const btDiscreteDynamicsWorld& world);

}  // namespace engine::physics_detail
