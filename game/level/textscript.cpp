#include "game/level/textscript.h"

namespace game {

void textscript::Describe(engine::Describer& d) {
  d.Field("txtimage", txtimage);
  d.Field("timew8", timew8);
  d.Field("parent", parent);
}

// A routine starts every frame; the first to end hides both, later ones find them hidden.
void textscript::Update() { StartCoroutine(Textw8(), "Textw8"); }

engine::Routine textscript::Textw8() {
  co_await engine::WaitForSeconds(timew8);
  if (txtimage) txtimage->SetActive(false);
  if (parent) parent->SetActive(false);
}

}  // namespace game
