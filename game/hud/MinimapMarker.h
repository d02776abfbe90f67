#pragma once
// Puts its object on the minimap. While active and enabled the marker is listed in
// Markers(); RemoveMarker takes it off at once and for good (a dying jet's marker
// must not linger while the wreck falls).
#include <vector>

#include "engine/core/Object.h"

namespace game {

class MinimapMarker : public engine::Component {
  VORNAL_COMPONENT(MinimapMarker)
 public:
  engine::AssetRef Icon{"texture"};  // empty: a plain dot
  engine::Color IconColor{1.0f, 0.25f, 0.2f, 1.0f};
  float IconSize = 12.0f;        // pixels on the minimap
  bool RotateWithObject = true;  // the icon turns with the object's heading

  void Describe(engine::Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void RemoveMarker();
  bool removed() const { return removed_; }

  // Markers to draw, in the order they appeared; empty handles are skipped by readers.
  static const std::vector<engine::Ref<MinimapMarker>>& Markers();

 private:
  void Unlist();
  bool removed_ = false;
};

}  // namespace game
