#pragma once
// Draws the desktop forms of the platform's busy indicator and notices over
// everything else, from one object that outlives scene changes.
#include "engine/core/Object.h"

namespace engine {

class PlatformOverlay : public Component {
  VORNAL_COMPONENT(PlatformOverlay)
 public:
  void OnGUI() override;
  // Makes the overlay object when there is none.
  static void Ensure();

 private:
  void DrawSpinner(float w, float h);
  void DrawNotice(float w, float h);
};

}  // namespace engine
