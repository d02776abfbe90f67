#include "game/controls/ControlLayoutScreen.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/controls/ControlPlacement.h"
#include "game/level/LevelManager.h"

namespace game {

void ControlLayoutScreen::Describe(engine::Describer& d) {
  d.Field("backdrop", backdrop);
  d.Op("OpenFrom", this, &ControlLayoutScreen::OpenFrom);
  d.Op("Done", this, &ControlLayoutScreen::Done);
  d.Op("ResetLayout", this, &ControlLayoutScreen::ResetLayout);
}

// The back key and Escape leave the screen as Done does; after every Update, so the panel
// it goes back to does not take the same key press as its own.
void ControlLayoutScreen::LateUpdate() {
  using engine::Input::GetKeyDown;
  using engine::KeyCode;
  if (GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back)) Done();
}

void ControlLayoutScreen::OpenFrom(std::string panelPath) {
  engine::GameObject* panel = engine::World::Get().Find(panelPath);
  if (!panel) engine::Log::Warnf("ControlLayoutScreen: no shown panel at \"{}\" to come back to", panelPath);
  from_ = panel;
  if (panel) panel->SetActive(false);
  if (engine::GameObject* b = backdrop.get()) b->SetActive(engine::FindObjectOfType<LevelManager>() == nullptr);
  gameObject().SetActive(true);
}

void ControlLayoutScreen::Done() {
  gameObject().SetActive(false);
  if (engine::GameObject* panel = from_.get()) panel->SetActive(true);
  from_ = nullptr;
}

void ControlLayoutScreen::ResetLayout() { ControlPlacement::ResetAll(); }

}  // namespace game
