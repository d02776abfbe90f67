#pragma once
// The bridge between the scene and Bullet: one Bullet world, the bodies and
// colliders registered by their components, the step and the contact reports.
// Private to engine/physics. One file per job: PhysicsWorld.cpp (registration and the
// step), PhysicsBodies.cpp (shapes and Bullet objects), PhysicsContacts.cpp (pair rules
// and contact reports), PhysicsQueries.cpp (rays, overlaps, bounds),
// PhysicsContinuous.cpp (the dynamics world and the sweep of fast bodies), PhysicsSolver.cpp
// (the constraint solver), PhysicsGround.cpp (tests that stay clear above a heightfield) and
// PhysicsBroadphase.cpp (the search for new pairs).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct GroundBounds;  // PhysicsGround.cpp

struct ColliderRecord {
  Collider* collider = nullptr;
  Ref<Collider> ref;
  std::uint64_t seq = 0;        // creation order: gives contact reports a stable order
  BodyRecord* owner = nullptr;  // null: static
  // Own Bullet object: static colliders, and triggers that ride on a body.
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  Vector3 offset;                                  // shape centre in the object's space, scaled
  Vector3 scale{1, 1, 1};                          // the lossy scale the shape was built with
  btTransform local = btTransform::getIdentity();  // pose relative to the owner body
  std::shared_ptr<const GroundBounds> ground;      // a heightfield's highest points by region
  std::uint64_t stamp = ~0ull;                     // transform stamp when the pose was last read
  int layer = 0;
  bool trigger = false;
  bool shapeDirty = false;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  std::uint64_t seq = 0;
  Ref<Rigidbody> ref;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> compound;  // when the body carries more than one shape or an offset one
  std::vector<ColliderRecord*> solids;         // in the compound's child order
  std::vector<ColliderRecord*> triggers;
  std::uint64_t stamp = ~0ull;
  bool inWorld = false;
  bool kinematic = false;
  bool continuous = false;
  bool gravity = true;
  float mass = 1.0f;
  int layer = 0;
  bool dirty = true;                                         // shape or settings to rebuild
  bool moved = false;                                        // a kinematic move ran in this step
  float drag = -1.0f, angularDrag = -1.0f, dampStep = 0.0f;  // damping as last given to Bullet
  Vector3 stepVelocity;                                      // velocity the step started with, for impact speeds
  // The damping Bullet was last seen with, and what each step keeps of the velocities by it.
  float dampedLinear = -1.0f, dampedAngular = -1.0f, dampedStep = 0.0f, keepLinear = 1.0f, keepAngular = 1.0f;
  // The last predicted turn: from this rotation, with this spin over this step, to that one.
  bool turnKept = false;
  float turnStep = 0.0f;
  btVector3 turnSpin;
  btMatrix3x3 turnFrom, turnTo;
  // Continuous detection sweeps a sphere (the body's swept-sphere radius) from this point in
  // body space, the centre of solids[sweepSolid].
  btVector3 sweepCentre{0, 0, 0};
  int sweepSolid = 0;
};

// Which layers a layer touches, from the layer collision matrix (Physics.cpp).
int LayerCollisionMask(int layer);

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  static PhysicsWorld* Instance() { return instance_; }

  void PhysicsStep(float dt) override;

  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ShapeChanged(Collider& c);
  void Forget(const Collider& c);  // a collider is being freed
  void Wake(Rigidbody& rb);
  bool Sleeping(const Rigidbody& rb) const;
  void BoundsOf(const Collider& c, Vector3& min, Vector3& max);

  // Creates what was added since the last step; queries call it first.
  void Sync();

  // `accept`: only the nearest hit on a collider it takes, into `hit`.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
               std::vector<RaycastHit>* all, int layerMask, bool triggers,
               const std::function<bool(const Collider&)>* accept = nullptr);
  std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask, bool triggers);
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool Ignored(const Collider& a, const Collider& b) const;
  void RefreshFilters();
  void SetGravity(const Vector3& g);
  std::vector<ColliderShape> DebugShapes();

  // Collision rules shared by the broadphase, the narrowphase and the CCD sweep.
  bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;
  bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) const;
  // By the layer matrix and the exemptions: whether two colliders may touch.
  bool PartsMayTouch(const ColliderRecord& a, const ColliderRecord& b) const;
  int MaskOf(int layer) const;
  // The collider a contact or query result names; childIndex picks a compound's part.
  ColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex) const;
  BodyRecord* BodyOf(const btCollisionObject* o) const;

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  void BuildBody(BodyRecord& b);
  void RemoveFromWorld(BodyRecord& b);
  void AddToWorld(BodyRecord& b);
  void Assign(ColliderRecord& c, BodyRecord* owner);
  void Detach(ColliderRecord& c);
  void MakeStaticObject(ColliderRecord& c);
  void MakeFollowerObject(ColliderRecord& c);
  void ReadShape(ColliderRecord& c);
  void ReadLocalPose(ColliderRecord& c);
  void PlaceStatic(ColliderRecord& c);
  // Wakes the bodies whose bounds meet the object's: what rested on it may have to move.
  void WakeTouching(const btCollisionObject& o);
  void PlaceFollowers(BodyRecord& b);
  BodyRecord* NearestBody(const GameObject& g) const;
  void ReassignSubtree(GameObject& root);
  void PreStep(BodyRecord& b, float dt);
  void PostStep(BodyRecord& b);
  void CheckColliders();
  void CollectContacts();
  void Deliver();
  // `at`: where the contact is reported.
  void AddContact(ColliderRecord* a, ColliderRecord* b, const btManifoldPoint& pt, const btVector3& at,
                  bool aIsBody0);

  static PhysicsWorld* instance_;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btCollisionShape> emptyShape_;

  // By creation order, so every run steps them in the same order.
  std::map<std::uint64_t, std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // a list, as every step walks it whole
  std::vector<Ref<Rigidbody>> pendingBodies_;
  std::vector<Ref<Collider>> pendingColliders_;
  std::uint64_t nextSeq_ = 1;

  // Ignored collider pairs by (slot, generation) ids, and how many pairs each collider is in.
  std::set<PairKey> ignored_;
  std::unordered_map<std::uint64_t, int> ignoreCount_;

  struct Contact {
    Ref<Collider> a, b;
    bool trigger = false;
    Vector3 relativeVelocity;          // b's velocity minus a's
    std::vector<ContactPoint> points;  // normals point from b towards a
  };
  std::map<PairKey, Contact> contacts_;  // this step's
  std::map<PairKey, Contact> previous_;
};

}  // namespace engine
