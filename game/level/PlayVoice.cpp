/*
 * A coroutine begun at Start activates up to three sound objects in turn.
 */
#include "game/level/PlayVoice.h"

namespace game {

void PlayVoice::Describe(engine::Describer& d) {
  d.Field("Sound1", Sound1);
  d.Field("waitForSound1", waitForSound1);
  d.Field("Sound2", Sound2);
  d.Field("waitForSound2", waitForSound2);
  d.Field("Sound3", Sound3);
  d.Field("waitForSound3", waitForSound3);
}

void PlayVoice::Start() { StartCoroutine(VoiceChain(), "VoiceChain"); }

engine::Routine PlayVoice::VoiceChain() {
  // The waits add up: 1, 2 and 3 seconds bring the objects on after about 1, 3 and 6. An unset
  // object keeps its wait.
  co_await engine::WaitForSeconds(waitForSound1);
  if (Sound1) Sound1->SetActive(true);
  co_await engine::WaitForSeconds(waitForSound2);
  if (Sound2) Sound2->SetActive(true);
  co_await engine::WaitForSeconds(waitForSound3);
  if (Sound3) Sound3->SetActive(true);
}

}  // namespace game
