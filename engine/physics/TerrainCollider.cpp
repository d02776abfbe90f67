#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void TerrainCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("width", width);
  d.Field("depth", depth);
  d.Field("cellSize", cellSize);
  d.Field("heights", heights);
}

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightField> field) {
  shared_ = std::move(field);
  ShapeChanged();
}

const HeightField& TerrainCollider::heightField() const {
  if (shared_) return *shared_;
  own_.width = width;
  own_.depth = depth;
  own_.cellSize = cellSize;
  own_.heights = heights;
  return own_;
}

btCollisionShape* TerrainCollider::MakeShape(const Vector3& scale, Vector3& offset) const {
  // The shape reads the grid in place: hold the one it was built from.
  inUse_ = shared_ ? shared_ : std::make_shared<const HeightField>(heightField());
  const HeightField& f = *inUse_;
  if (!f.valid()) {
    Log::WarnOnce("terrain:" + gameObject().Path(),
                  gameObject().Path() +
                      ": TerrainCollider: the grid needs width and depth of 2 or more, a positive "
                      "cellSize and width x depth heights; the terrain is left out");
    return nullptr;
  }
  float lo = f.minHeight(), hi = f.maxHeight();
  if (hi - lo < 1e-3f) hi = lo + 1e-3f;
  auto* shape = new btHeightfieldTerrainShape(f.width, f.depth, f.heights.data(), lo, hi, 1, false);
  shape->setLocalScaling(
      btVector3(f.cellSize * std::fabs(scale.x), std::fabs(scale.y), f.cellSize * std::fabs(scale.z)));
  // Fast rays over large grids: small chunks let a ray skip most cells it passes above.
  shape->buildAccelerator(2);
  // Bullet centres the grid on its bounds; the grid's corner sits on the object's origin.
  offset = Vector3::Scale({(f.width - 1) * f.cellSize * 0.5f, (lo + hi) * 0.5f, (f.depth - 1) * f.cellSize * 0.5f},
                          {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return shape;
}

}  // namespace engine
