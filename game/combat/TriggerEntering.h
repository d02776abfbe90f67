#pragma once
// A short-lived trigger volume that reports, in the log, the objects of one tag entering it.
#include <string>

#include "engine/core/Object.h"

namespace game {

class TriggerEntering : public engine::Component {
  VORNAL_COMPONENT(TriggerEntering)
 public:
  std::string Tag;
  float lifetime = 2.0f;
  static engine::Ref<TriggerEntering> instance;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool removalSet_ = false;
};

}  // namespace game
