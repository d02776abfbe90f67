/*
 * Start launches one routine that waits, then deactivates txt if it is set; the latest component
 * to awaken holds instance.
 */
#include "game/level/textoffscript.h"

namespace game {

engine::Ref<textoffscript> textoffscript::instance;

void textoffscript::Describe(engine::Describer& d) { d.Field("txt", txt); }

void textoffscript::Awake() { instance = this; }

void textoffscript::Start() { StartCoroutine(txtoff(), "txtoff"); }

engine::Routine textoffscript::txtoff() {
  co_await engine::WaitForSeconds(0.8f);
  if (txt) txt->SetActive(false);
}

}  // namespace game
