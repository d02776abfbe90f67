/*
 * Decides whether flight graphics may appear, counting a missing manager or an unset panel as
 * shown.
 */
#include "game/hud/FlightHud.h"

#include "engine/ui/GUI.h"
#include "game/level/GameManager.h"

namespace game {

bool FlightHudShown() {
  const GameManager* manager = GameManager::instance.get();
  return !manager || !manager->pnGamePlay || manager->pnGamePlay->activeInHierarchy();
}

bool FlightHudDrawing() { return engine::GUI::Drawing() && FlightHudShown(); }

}  // namespace game
