#pragma once
// Static ground from a height grid: the object's origin is the grid's corner sample
// (0, 0); see engine/core/HeightField.h for the layout and the triangle split.
#include <memory>

#include "engine/core/HeightField.h"
#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider : public Collider {
  VORNAL_COMPONENT(TerrainCollider)
 public:
  // Authored grid, used when no shared grid has been given.
  int width = 0;
  int depth = 0;
  float cellSize = 1.0f;
  std::vector<float> heights;

  void Describe(Describer& d) override;
  // Uses this grid instead of the authored one, without copying it: give it the
  // grid the terrain renderer draws. The grid must not change while it is in use
  // (call SetHeightField again after changing it).
  void SetHeightField(std::shared_ptr<const HeightField> field);
  const HeightField& heightField() const;

 private:
  btCollisionShape* MakeShape(const Vector3& scale, Vector3& offset) const override;
  std::shared_ptr<const HeightField> shared_;
  mutable HeightField own_;
  mutable std::shared_ptr<const HeightField> inUse_;  // the grid the live shape reads
};

}  // namespace engine
