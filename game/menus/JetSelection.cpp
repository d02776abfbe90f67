/*
 * Runs the hangar: browsing the jets, unlocking them with coins or a reward, and storing which one
 * flies. NextJet and BackJet move currentJet and pass it to LockUnlocking, which shows the preview
 * and the matching buttons. Ownership, coins and the choice live in SettingsStore, and Select also
 * passes the choice to Preferences. Buying and rewards act on currentJet, so it must be a valid
 * index when their buttons are pressed.
 */
#include "game/menus/JetSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"
#include "game/core/Preferences.h"
#include "game/menus/ShowroomJets.h"

namespace game {

engine::Ref<JetSelection> JetSelection::instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

template <class T>
void Show(const engine::Ref<T>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

// The sign is tested first because -1 cast to size_t becomes a huge number; an empty list has no
// valid index.
bool InRange(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

}  // namespace

void JetSelection::Describe(engine::Describer& d) {
  d.Field("jets", jets);
  d.Field("jetsPrice", jetsPrice);
  d.Field("buyButton", buyButton);
  d.Field("rewardButton", rewardButton);
  d.Field("selectButton", selectButton);
  d.Field("notEnoughCoins", notEnoughCoins);
  d.Field("jetPriceText", jetPriceText);
  d.Field("currentJet", currentJet);
  d.Field("nextButton", nextButton);
  d.Field("previousButton", previousButton);
  d.Op("LockUnlocking", this, &JetSelection::LockUnlocking);
  d.Op("NextJet", this, &JetSelection::NextJet);
  d.Op("BackJet", this, &JetSelection::BackJet);
  d.Op("BuyJet", this, &JetSelection::BuyJet);
  d.Op("RewardJet", this, &JetSelection::RewardJet);
  d.Op("NotEnough", this, &JetSelection::NotEnough);
}

// The range test comes first, so no key is looked up for a jet that does not exist. Any stored
// value but 1 counts as locked.
bool JetSelection::Owned(int jet) {
  return InRange(jet, kJetCount) && engine::SettingsStore::Get().GetInt(Keys::JetUnlockedKey(jet), 0) == 1;
}

// A bad stored number is replaced only in the result; the store keeps it until Select writes a new
// choice.
int JetSelection::StoredSelection() {
  int stored = engine::SettingsStore::Get().GetInt(Keys::SelectedJet, 0);
  if (InRange(stored, kJetCount)) return stored;
  engine::Log::Warnf("JetSelection: stored SelectedJet {} is not a jet (0-{}); showing jet 0", stored, kJetCount - 1);
  return 0;
}

// The choice goes to two places, so change it through here to keep them in step.
void JetSelection::Select(int jet) {
  engine::SettingsStore::Get().SetInt(Keys::SelectedJet, jet);
  Preferences::SetCurrentPlayer(jet);
}

// Leaving the hangar, the showroom shows the jet that flies again.
void JetSelection::OnDisable() {
  if (auto* showroom = engine::FindObjectOfType<ShowroomJets>()) showroom->ShowSelected();
}

void JetSelection::Start() { Show(previousButton, false); }

// Each opening: jet 0 is always owned, and the stored choice is shown. Browsing carries
// on from where it was left (currentJet), as the arrows and buttons work on that.
void JetSelection::OnEnable() {
  engine::SettingsStore::Get().SetInt(Keys::JetUnlockedKey(0), 1);
  if (Owned(0)) Show(buyButton, false);
  Show(rewardButton, false);
  Show(jetPriceText, false);
  ShowroomJets::ShowOnly(jets, -1);
  LockUnlocking(StoredSelection());
}

void JetSelection::LockUnlocking(int index) {
  ShowroomJets::ShowOnly(jets, -1);
  // The index must fit both the preview list and the jet count. On failure the buttons and
  // shownJet_ stay as they were.
  if (!InRange(index, jets.size()) || !InRange(index, kJetCount)) {
    engine::Log::Warnf("{}: JetSelection: no jet {} to show", gameObject().Path(), index);
    return;
  }
  Show(jets[index], true);
  shownJet_ = index;
  if (Owned(index)) {
    ShowOwnedButtons();
    // Browsing to an owned jet already makes it the choice; passing a locked one leaves the
    // earlier choice stored.
    Select(index);
  } else {
    Show(buyButton, true);
    Show(rewardButton, true);
    Show(selectButton, false);
    Show(jetPriceText, true);
    if (jetPriceText && InRange(index, jetsPrice.size())) jetPriceText->text = std::to_string(jetsPrice[index]);
  }
  // The arrows follow currentJet, not index. The last jet hides the next arrow, and the one before
  // it brings the arrow back when the player steps back. Positions in between leave both arrows
  // alone.
  if (currentJet == 0) {
    Show(previousButton, false);
    Show(nextButton, true);
  } else if (currentJet == kJetCount - 1) {
    Show(nextButton, false);
  } else if (currentJet == kJetCount - 2) {
    Show(nextButton, true);
  }
}

void JetSelection::ShowOwnedButtons() {
  Show(buyButton, false);
  Show(rewardButton, false);
  Show(selectButton, true);
  Show(jetPriceText, false);
}

// The index is not clamped here: the hidden arrow at the last jet keeps it in range. The previous
// arrow is shown after LockUnlocking, which only ever hides it.
void JetSelection::NextJet() {
  currentJet += 1;
  LockUnlocking(currentJet);
  Show(previousButton, true);
}

void JetSelection::BackJet() {
  currentJet -= 1;
  LockUnlocking(currentJet);
}

void JetSelection::BuyJet() {
  // The price list may be shorter than the jet count, so both limits are checked before the price
  // is read.
  if (!InRange(currentJet, jetsPrice.size()) || !InRange(currentJet, kJetCount)) {
    engine::Log::Warnf("{}: JetSelection: no price for jet {}; nothing bought", gameObject().Path(), currentJet);
    return;
  }
  auto& store = engine::SettingsStore::Get();
  int price = jetsPrice[currentJet];
  // Having exactly the price is enough: 300 coins buy a jet costing 300 and leave 0, while 299
  // only bring up the notice.
  if (store.GetInt(Keys::Score, 0) < price) {
    NotEnough();
    return;
  }
  store.SetInt(Keys::JetUnlockedKey(currentJet), 1);
  store.SetInt(Keys::Score, store.GetInt(Keys::Score, 0) - price);
  // Swaps the buy button for the select button at once, without another pass through
  // LockUnlocking.
  ShowOwnedButtons();
  Select(currentJet);
}

// Unlocks and selects like BuyJet, but neither reads nor changes the coins.
void JetSelection::RewardJet() {
  if (!InRange(currentJet, kJetCount)) {
    engine::Log::Warnf("{}: JetSelection: no jet {} to unlock", gameObject().Path(), currentJet);
    return;
  }
  engine::SettingsStore::Get().SetInt(Keys::JetUnlockedKey(currentJet), 1);
  ShowOwnedButtons();
  Select(currentJet);
}

void JetSelection::NotEnough() { StartCoroutine(NoticeFor(), "NotEnough"); }

engine::Routine JetSelection::NoticeFor() {
  Show(notEnoughCoins, true);
  co_await engine::WaitForSeconds(kNoticeSeconds);
  Show(notEnoughCoins, false);
}

// Objects without this component pass. Too few previews and too few prices are reported
// separately, and extra entries are accepted.
void JetSelection::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  auto* s = g.GetComponent<JetSelection>();
  if (!s) return;
  if (s->jets.size() < kJetCount)
    errors.push_back(g.Path() + ": JetSelection: jets: " + std::to_string(s->jets.size()) + " previews, the hangar needs " +
                     std::to_string(kJetCount));
  if (s->jetsPrice.size() < kJetCount)
    errors.push_back(g.Path() + ": JetSelection: jetsPrice: " + std::to_string(s->jetsPrice.size()) +
                     " prices, the hangar needs " + std::to_string(kJetCount));
}

}  // namespace game
