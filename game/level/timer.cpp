/*
 * Runs down by the frame time and prints the rounded rest; each enabling starts again from 7.5,
 * whatever value was set before.
 */
#include "game/level/timer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void timer::Describe(engine::Describer& d) { d.Field("starterTime", starterTime); }

void timer::OnEnable() { starterTime = 7.5f; }

void timer::Update() {
  starterTime -= engine::Time::deltaTime();
  if (auto* label = GetComponent<engine::Text>()) label->SetText(Label(starterTime));
}

// 7.4 gives "7  Sec"; -0.4 rounds to negative zero, which the cast to long prints as a plain 0.
std::string timer::Label(float seconds) {
  return std::to_string(static_cast<long>(std::round(seconds))) + "  Sec";
}

}  // namespace game
