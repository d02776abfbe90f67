#pragma once
// A countdown label: "7  Sec" when shown, counting on below zero while it stays shown.
#include <string>

#include "engine/core/Object.h"

namespace game {

class timer : public engine::Component {
  VORNAL_COMPONENT(timer)
 public:
  float starterTime = 7.5f;

  void Describe(engine::Describer& d) override;
  void OnEnable() override;
  void Update() override;

  // Whole seconds, halves away from zero, then two spaces and "Sec".
  static std::string Label(float seconds);
};

}  // namespace game
