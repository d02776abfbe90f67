/*
 * Polls four configurable keys each frame and sets the global time scale from the first one found
 * pressed; with developer tools off it does nothing.
 */
#include "game/level/KeyPressPaused.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/DeveloperTools.h"

namespace game {

void KeyPressPaused::Describe(engine::Describer& d) {
  d.Field("motionSlow0", motionSlow0);
  d.Field("motionSlow1", motionSlow1);
  d.Field("motionMedium", motionMedium);
  d.Field("motionFast", motionFast);
}

// The first key pressed this frame, in this order, wins.
void KeyPressPaused::Update() {
  if (!DeveloperTools::Enabled()) return;
  // The table points at the fields, so a key name changed on the component counts from the next
  // Update.
  const std::pair<const std::string*, float> keys[] = {
      {&motionSlow0, 0.0f}, {&motionSlow1, 0.05f}, {&motionMedium, 0.3f}, {&motionFast, 1.0f}};
  for (auto& [key, scale] : keys)
    if (engine::Input::GetKeyDown(*key)) {
      engine::Time::SetTimeScale(scale);
      return;
    }
}

}  // namespace game
