// The ground's highest points by region, so pair tests and sweeps that stay clear above a
// heightfield skip the walk over its triangles: they would meet none of them.
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

struct GroundBounds {
  static constexpr int kBlock = 8;  // vertices a side
  int width = 0, depth = 0, blocksX = 0;
  btVector3 scale{1, 1, 1};
  std::vector<float> top;  // the highest vertex of each block, in the shape's space
};

namespace {

// Well beyond the margins and contact distances Bullet adds to the boxes it tests.
constexpr float kClearance = 1.0f;
// A ray crossing more blocks than this is left to the field's own walk.
constexpr float kMaxRayBlocks = 64.0f;

// The vertex indices a box from a to b (shape space, one axis) may reach, with room to spare
// beyond the cells the field itself would walk.
void VertexRange(float a, float b, float scale, int count, int& first, int& last) {
  float half = (count - 1) * 0.5f, hi = static_cast<float>(count - 1);
  float f0 = std::clamp(a / scale + half, 0.0f, hi), f1 = std::clamp(b / scale + half, 0.0f, hi);
  // Both are at least 0: truncation is the floor, and one more where it fell short the ceiling.
  int floor0 = static_cast<int>(f0), ceil1 = static_cast<int>(f1);
  if (static_cast<float>(ceil1) < f1) ++ceil1;
  first = std::max(0, floor0 - 2);
  last = std::min(count - 1, ceil1 + 2);
}

// Bullet's test of a convex shape against a heightfield, left out while the shape is clear
// above the ground there and its contacts are empty: the test would add none and drop none.
class GroundPair : public btConvexConcaveCollisionAlgorithm {
 public:
  using btConvexConcaveCollisionAlgorithm::btConvexConcaveCollisionAlgorithm;

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* out) override {
    bool groundFirst = a->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* ground = groundFirst ? a : b;
    const btCollisionObjectWrapper* convex = groundFirst ? b : a;
    if (!Touching()) {
      btVector3 lo, hi;
      const btCollisionShape& shape = *convex->getCollisionShape();
      btTransform toGround = ground->getWorldTransform().inverse();
      if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // A sphere's box in the ground's space is its centre there give or take its margin,
        // the same numbers as the box of the whole pose would give.
        btVector3 centre = toGround(convex->getWorldTransform().getOrigin());
        btVector3 margin(shape.getMargin(), shape.getMargin(), shape.getMargin());
        lo = centre - margin;
        hi = centre + margin;
      } else {
        shape.getAabb(toGround * convex->getWorldTransform(), lo, hi);
      }
      if (ClearAbove(*ground->getCollisionShape(), lo, hi)) return;
    }
    btConvexConcaveCollisionAlgorithm::processCollision(a, b, info, out);
  }

  template <bool kSwapped>
  struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
      // The dispatcher's pool holds Bullet's own algorithm; this one is no bigger.
      static_assert(sizeof(GroundPair) == sizeof(btConvexConcaveCollisionAlgorithm));
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(GroundPair));
      return new (mem) GroundPair(ci, a, b, kSwapped);
    }
  };

 private:
  bool Touching() {
    static btManifoldArray manifolds;  // kept: this runs for every pair with the ground each step
    manifolds.resize(0);
    getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
      if (manifolds[i]->getNumContacts() > 0) return true;
    return false;
  }
};

}  // namespace

std::shared_ptr<const GroundBounds> physics_detail::MakeGroundBounds(const btCollisionShape& shape, int width,
                                                                      int depth) {
  if (shape.getShapeType() != TERRAIN_SHAPE_PROXYTYPE || width < 2 || depth < 2) return nullptr;
  const auto& field = static_cast<const btHeightfieldTerrainShape&>(shape);
  if (field.getUpAxis() != 1) return nullptr;
  auto bounds = std::make_shared<GroundBounds>();
  bounds->width = width;
  bounds->depth = depth;
  bounds->scale = field.getLocalScaling();
  bounds->blocksX = (width + GroundBounds::kBlock - 1) / GroundBounds::kBlock;
  int blocksZ = (depth + GroundBounds::kBlock - 1) / GroundBounds::kBlock;
  bounds->top.assign(static_cast<std::size_t>(bounds->blocksX * blocksZ), -BT_LARGE_FLOAT);
  for (int z = 0; z < depth; ++z)
    for (int x = 0; x < width; ++x) {
      btVector3 v;
      field.getVertex(x, z, v);
      float& top = bounds->top[static_cast<std::size_t>((z / GroundBounds::kBlock) * bounds->blocksX + x / GroundBounds::kBlock)];
      top = std::max(top, v.y());
    }
  return bounds;
}

bool physics_detail::ClearAbove(const btCollisionShape& field, const btVector3& lo, const btVector3& hi) {
  if (field.getShapeType() != TERRAIN_SHAPE_PROXYTYPE) return false;
  auto* record = static_cast<const ColliderRecord*>(field.getUserPointer());
  const GroundBounds* g = record ? record->ground.get() : nullptr;
  if (!g || !std::isfinite(lo.x()) || !std::isfinite(lo.y()) || !std::isfinite(lo.z()) || !std::isfinite(hi.x()) ||
      !std::isfinite(hi.z()))
    return false;
  int x0, x1, z0, z1;
  VertexRange(lo.x(), hi.x(), g->scale.x(), g->width, x0, x1);
  VertexRange(lo.z(), hi.z(), g->scale.z(), g->depth, z0, z1);
  float floor = lo.y() - kClearance;
  for (int bz = z0 / GroundBounds::kBlock; bz <= z1 / GroundBounds::kBlock; ++bz)
    for (int bx = x0 / GroundBounds::kBlock; bx <= x1 / GroundBounds::kBlock; ++bx)
      if (g->top[static_cast<std::size_t>(bz * g->blocksX + bx)] >= floor) return false;
  return true;
}

bool physics_detail::RayClearAbove(const btCollisionShape& field, const btVector3& from, const btVector3& to) {
  if (field.getShapeType() != TERRAIN_SHAPE_PROXYTYPE) return false;
  auto* record = static_cast<const ColliderRecord*>(field.getUserPointer());
  const GroundBounds* g = record ? record->ground.get() : nullptr;
  if (!g) return false;
  // In pieces no longer than a block, each tested by its bounds: together they hold the ray.
  btVector3 along = to - from;
  float blocks = std::max(std::fabs(along.x()) / (g->scale.x() * GroundBounds::kBlock),
                          std::fabs(along.z()) / (g->scale.z() * GroundBounds::kBlock));
  if (!(blocks < kMaxRayBlocks)) return false;
  int pieces = static_cast<int>(blocks) + 1;
  btVector3 start = from;
  for (int i = 1; i <= pieces; ++i) {
    btVector3 end = i == pieces ? to : from + along * (static_cast<float>(i) / static_cast<float>(pieces));
    btVector3 lo = start, hi = start;
    lo.setMin(end);
    hi.setMax(end);
    if (!ClearAbove(field, lo, hi)) return false;
    start = end;
  }
  return true;
}

void physics_detail::UseGroundPairs(btCollisionDispatcher& dispatcher) {
  static GroundPair::Create<false> create;
  static GroundPair::Create<true> swapped;
  for (int type = 0; type < CONCAVE_SHAPES_START_HERE; ++type) {
    dispatcher.registerCollisionCreateFunc(type, TERRAIN_SHAPE_PROXYTYPE, &create);
    dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, type, &swapped);
  }
}

}  // namespace engine
