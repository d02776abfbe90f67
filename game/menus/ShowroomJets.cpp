/*
 * Puts the stored jet selection on display: one index picks the active model, the card's name and
 * role, and the number handed to the main menu.
 */
#include "game/menus/ShowroomJets.h"

#include "engine/ui/Text.h"
#include "game/menus/JetSelection.h"
#include "game/menus/MainMenuUI.h"

namespace game {

void ShowroomJets::Describe(engine::Describer& d) {
  d.Field("jets", jets);
  d.Field("names", names);
  d.Field("roles", roles);
  d.Field("cardName", cardName);
  d.Field("cardRole", cardRole);
  d.Op("ShowSelected", this, &ShowroomJets::ShowSelected);
}

void ShowroomJets::Start() { ShowSelected(); }

void ShowroomJets::ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& jets, int index) {
  for (int i = 0; i < static_cast<int>(jets.size()); ++i)
    if (jets[i]) jets[i]->SetActive(i == index);
}

void ShowroomJets::ShowSelected() {
  int jet = JetSelection::StoredSelection();
  ShowOnly(jets, jet);
  // The card's statistic bars follow the jet shown.
  MainMenuUI::numbers = jet;
  // The cast turns a negative index into a huge one, so this one comparison covers both ends: with
  // three names, 3 and -1 both leave the card's text as it was.
  auto at = [&](const std::vector<std::string>& list) { return static_cast<std::size_t>(jet) < list.size(); };
  if (cardName && at(names)) cardName->text = names[jet];
  if (cardRole && at(roles)) cardRole->text = roles[jet];
}

}  // namespace game
