/*
 * Copies the stored coin total into one label every frame; it keeps no copy of its own, so a
 * change to the store shows at the next Update.
 */
#include "game/level/ShowTotalQuantitesLeft.h"

#include <string>

#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"

namespace game {

void ShowTotalQuantitesLeft::Describe(engine::Describer& d) {
  d.Field("TotalScore", TotalScore);
  d.Field("TotalScore1", TotalScore1);
  d.Field("TotalScore2", TotalScore2);
  d.Field("TotalScore3", TotalScore3);
  d.Field("TotalScore4", TotalScore4);
  d.Field("TotalScore5", TotalScore5);
  d.Field("TotalScore6", TotalScore6);
  d.Field("TotalScore7", TotalScore7);
  d.Field("TotalScore8", TotalScore8);
  d.Field("TotalBullets", TotalBullets);
  d.Field("TotalMissiles", TotalMissiles);
  d.Field("TotalDiamond", TotalDiamond);
  d.Field("TotalDiamond1", TotalDiamond1);
  d.Field("TotalDiamond2", TotalDiamond2);
  d.Field("TotalDiamond3", TotalDiamond3);
  d.Field("TotalDiamond4", TotalDiamond4);
  d.Field("TotalDiamond5", TotalDiamond5);
  d.Field("TotalDiamond6", TotalDiamond6);
  d.Field("TotalDiamond7", TotalDiamond7);
  d.Field("TotalDiamond8", TotalDiamond8);
}

void ShowTotalQuantitesLeft::Update() {
  // The label is optional, and without it the store is not read. The text is the bare number, so a
  // total of 1500 shows as "1500"; a store without the key shows 0.
  if (TotalScore) TotalScore->SetText(std::to_string(engine::SettingsStore::Get().GetInt(Keys::Score, 0)));
}

}  // namespace game
