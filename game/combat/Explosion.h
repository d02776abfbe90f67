#pragma once
// The push and bang of an explosion effect: bodies within the radius are thrown away
// from it. It hurts nobody.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class Explosion : public engine::Component {
  VORNAL_COMPONENT(Explosion)
 public:
  int Force = 0;
  int Radius = 0;
  std::vector<engine::AssetRef> Sounds;

  void Describe(engine::Describer& d) override;
  void Start() override;
};

}  // namespace game
