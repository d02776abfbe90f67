#pragma once
// Common fields of damage dealers; the launcher fills in Owner and TargetTag at launch.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class DamageBase : public engine::Component {
  VORNAL_COMPONENT(DamageBase)
 public:
  engine::TemplateRef Effect;  // spawned where the dealer goes off
  float LifeTimeEffect = 3.0f;
  engine::Ref<engine::GameObject> Owner;
  int Damage = 20;
  std::vector<std::string> TargetTag{"Enemy"};  // not consulted when delivering damage

  void Describe(engine::Describer& d) override;
};

}  // namespace game
