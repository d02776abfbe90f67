#pragma once
// The cockpit-style crosshair: in the cockpit view, beside the markers, a horizon line
// that rolls with the jet, a pitch ladder that scrolls with its height and a speed
// read-out. It draws nothing at all in the chase view.
#include <string>

#include "game/hud/Indicator.h"

namespace game {

class ModernIndicator : public Indicator {
  VORNAL_COMPONENT(ModernIndicator)
 public:
  engine::AssetRef HlineTexture{"texture"};
  engine::AssetRef HlineStepTexture{"texture"};  // repeats vertically

  void Describe(engine::Describer& d) override;
  void OnGUI() override;

  // The speed read-out: whole units, so it reads at a glance and does not flicker in the
  // last decimals.
  static std::string SpeedText(float speed);
};

}  // namespace game
