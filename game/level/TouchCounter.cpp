/*
 * Counts ended touches and flashes a button when two fall within half a second. LateUpdate counts
 * and switches OnOffButton from 2 to 4; the next Update prints the figures, then switches back to
 * 2 and hides the button.
 */
#include "game/level/TouchCounter.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/DeveloperTools.h"

namespace game {

void TouchCounter::Describe(engine::Describer& d) {
  d.Field("TouchCount", TouchCount);
  d.Field("Button", Button);
  d.Field("tapCount", tapCount);
  d.Field("TapCount", TapCount);
  d.Field("OnOffButton", OnOffButton);
  d.Field("OnoFF", OnoFF);
}

// A double tap shows the button from the end of its frame until the next frame update.
void TouchCounter::LateUpdate() {
  if (!DeveloperTools::Enabled()) return;
  if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
    tapCount += 1;
    StartCoroutine(ResetTaps());
  }
  if (tapCount == 2 && OnOffButton == 2) {
    OnOffButton = 4;
    tapCount = 0;
    if (Button) Button->SetActive(true);
  }
}

void TouchCounter::Update() {
  if (!DeveloperTools::Enabled()) return;
  if (TouchCount) TouchCount->SetText(std::to_string(engine::Input::touchCount()));
  if (TapCount) TapCount->SetText(std::to_string(tapCount));
  // Written before the reset below, so the label gets to show the 4.
  if (OnoFF) OnoFF->SetText(std::to_string(OnOffButton));
  if (OnOffButton == 4) {
    OnOffButton = 2;
    tapCount = 0;
    if (Button) Button->SetActive(false);
  }
}

// Each tap starts its own reset. Taps at 0 and 0.3 seconds count as two; with the second at 0.6,
// the first was already cleared at 0.5.
engine::Routine TouchCounter::ResetTaps() {
  co_await engine::WaitForSeconds(0.5f);
  tapCount = 0;
}

}  // namespace game
