/*
 * A coroutine begun at Start enables the animation and sound of one UI entry per stage, keeping
 * its place in the field i.
 */
#include "game/level/PlayAnimatins.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/PanelAnimation.h"

namespace game {

void PlayAnimatins::Describe(engine::Describer& d) {
  d.Field("UI", UI);
  d.Field("TimeToAnimate", TimeToAnimate);
  d.Field("i", i);
}

void PlayAnimatins::Start() { StartCoroutine(StagedStart(), "StagedStart"); }

// Ten stages; a shorter list ends with its last element.
engine::Routine PlayAnimatins::StagedStart() {
  co_await engine::WaitForSeconds(TimeToAnimate);
  for (int stage = 0; stage < kStages; ++stage) {
    // With 7 entries and i starting at 0, the eighth stage finds i at 7 and ends the loop.
    if (i < 0 || i >= static_cast<int>(UI.size())) {
      engine::Log::Infof("{}: PlayAnimatins has {} entries, fewer than {}; stopping after the last", gameObject().Path(),
                         UI.size(), kStages);
      break;
    }
    // An unset entry still uses up its stage and its wait.
    if (engine::GameObject* g = UI[i].get()) {
      if (auto* anim = g->GetComponent<engine::PanelAnimation>()) anim->SetEnabled(true);
      if (auto* source = g->GetComponent<engine::AudioSource>()) source->SetEnabled(true);
    }
    i += 1;
    if (stage < kStages - 1) co_await engine::WaitForSeconds(TimeToAnimate);
  }
  StopAllCoroutines();
}

}  // namespace game
