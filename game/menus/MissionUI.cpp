/*
 * Shows the briefing for the level held in Preferences. Start opens the panel and calls
 * ShowStoredLevel, which turns the level into a list index through BriefingIndex and fills both
 * texts; the two button handlers only show or hide the panel.
 */
#include "game/menus/MissionUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "game/menus/LevelSelection.h"

namespace game {

void MissionUI::Describe(engine::Describer& d) {
  d.Field("txtMission", txtMission);
  d.Field("panelMission", panelMission);
  d.Field("missions", missions);
  d.Field("txtLevel", txtLevel);
  d.Op("btnCloseBriefing", this, &MissionUI::btnCloseBriefing);
  d.Op("btnOpenBriefing", this, &MissionUI::btnOpenBriefing);
  d.Op("ShowStoredLevel", this, &MissionUI::ShowStoredLevel);
}

void MissionUI::Start() {
  if (panelMission) panelMission->SetActive(true);
  ShowStoredLevel();
}

// Levels count from 1 and the list from 0, so level 12 gives 11; 0 or a negative level gives 0.
int MissionUI::BriefingIndex(int storedLevel) {
  if (storedLevel >= 1 && storedLevel <= LevelSelection::kLevelCount) return storedLevel - 1;
  engine::Log::Warnf("MissionUI: stored level {} is not a level (1-{}); showing the briefing of level 1", storedLevel,
                     LevelSelection::kLevelCount);
  return 0;
}

void MissionUI::ShowStoredLevel() {
  std::size_t i = static_cast<std::size_t>(BriefingIndex(Preferences::Instance()->Level()));
  // Built from the checked index, not the stored number, so the label and the briefing agree: a
  // stored 0 reads "LEVEL 1".
  if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(i + 1);
  if (!txtMission) return;
  if (i < missions.size()) {
    txtMission->text = missions[i];
  } else {
    // The briefing text keeps what it had before; only the level label has changed.
    engine::Log::Warnf("{}: MissionUI: no briefing for level {}", gameObject().Path(), i + 1);
  }
}

void MissionUI::btnCloseBriefing() {
  if (panelMission) panelMission->SetActive(false);
}

void MissionUI::btnOpenBriefing() {
  if (panelMission) panelMission->SetActive(true);
}

void MissionUI::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  // Objects without this component pass, and so does a list longer than the level count.
  auto* m = g.GetComponent<MissionUI>();
  if (m && m->missions.size() < LevelSelection::kLevelCount)
    errors.push_back(g.Path() + ": MissionUI: missions: " + std::to_string(m->missions.size()) +
                     " briefings, one per level needs " + std::to_string(LevelSelection::kLevelCount));
}

}  // namespace game
