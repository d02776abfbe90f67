/*
 * Shows one of three mission bands and marks its tab. Start picks the band from the stored level,
 * while the Miss handlers go through ShowBand, which also raises an overlay that a routine takes
 * down later.
 */
#include "game/menus/MissionsSelect.h"

#include "game/core/Preferences.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/OutsideCalls.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void MissionsSelect::Describe(engine::Describer& d) {
  d.Field("Missions1", Missions1);
  d.Field("Missions2", Missions2);
  d.Field("Missions3", Missions3);
  d.Field("loading", loading);
  d.Field("tabMarks", tabMarks);
  d.Op("Miss1", this, &MissionsSelect::Miss1);
  d.Op("Miss2", this, &MissionsSelect::Miss2);
  d.Op("Miss3", this, &MissionsSelect::Miss3);
  d.Op("offloading", this, &MissionsSelect::offloading);
  d.Op("BacktoMission", this, &MissionsSelect::BacktoMission);
  d.Op("ShowADS", this, &MissionsSelect::ShowADS);
}

void MissionsSelect::Start() {
  int level = Preferences::Instance()->Level();
  // Integer division groups the levels: level kBandSize is still in band 1 and the next level
  // opens band 2. A level out of range opens band 1.
  int band = level >= 1 && level <= LevelSelection::kLevelCount ? (level - 1) / LevelSelection::kBandSize + 1 : 1;
  Show(Missions1, band == 1);
  Show(Missions2, band == 2);
  Show(Missions3, band == 3);
  Mark(band);
}

void MissionsSelect::Mark(int band) {
  // Bands count from 1 and the list from 0, so band 2 lights entry 1 and turns the others off.
  for (int i = 0; i < static_cast<int>(tabMarks.size()); ++i) Show(tabMarks[i], i + 1 == band);
}

void MissionsSelect::ShowBand(int band) {
  Show(loading, true);
  Show(Missions1, band == 1);
  Show(Missions2, band == 2);
  Show(Missions3, band == 3);
  Mark(band);
  // A second press restarts the wait, so the overlay stays its full time after the last one.
  StopCoroutine("offloading");
  // The name must match the one given to StopCoroutine. Pressed at 0 s and again at 3 s, the
  // overlay goes at 7 s, not at 4 s.
  StartCoroutine(OffLoadingLater(), "offloading");
}

engine::Routine MissionsSelect::OffLoadingLater() {
  co_await engine::WaitForSeconds(kOverlaySeconds);
  offloading();
}

void MissionsSelect::offloading() { Show(loading, false); }

// Leaves the tab marks and the overlay as they are.
void MissionsSelect::BacktoMission() {
  Show(Missions1, false);
  Show(Missions2, false);
  Show(Missions3, false);
}

void MissionsSelect::ShowADS() { OutsideCalls::ShowInterstialAds(); }

}  // namespace game
