#pragma once
// Debris thrown out by an explosion effect: copies of a piece, scattered around the
// centre, scaled and pushed at random.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class ExplosionObject : public engine::Component {
  VORNAL_COMPONENT(ExplosionObject)
 public:
  engine::Vector3 Force;  // bound of the random push per world axis
  engine::TemplateRef Prefab;
  int Num = 0;
  int Scale = 20;
  std::vector<engine::AssetRef> Sounds;
  float LifeTimeObject = 2.0f;
  bool RandomScale = false;

  void Describe(engine::Describer& d) override;
  void Start() override;
};

}  // namespace game
