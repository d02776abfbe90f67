#pragma once
// Developer keys (debug builds) for slow motion: time scale 0, 0.05, 0.3 and 1.
#include <string>

#include "engine/core/Object.h"

namespace game {

class KeyPressPaused : public engine::Component {
  VORNAL_COMPONENT(KeyPressPaused)
 public:
  // Key names as the input reads them; the digits of the top row by default.
  std::string motionSlow0 = "7";
  std::string motionSlow1 = "8";
  std::string motionMedium = "9";
  std::string motionFast = "0";

  void Describe(engine::Describer& d) override;
  void Update() override;
};

}  // namespace game
