/*
 * Decides which level buttons can be pressed, records the chosen level and loads the next scene.
 * mystart sets each button from the unlock count, then lets the band rules and the stored band
 * keys open more. A button's interactable flag is the sole record of whether its level is open,
 * and IsOpen reads it back. btnSelectLevel stores the choice in Preferences, and playbutton starts
 * the delayed load of the combat scene. Levels count from 1, while the lists are indexed from 0.
 */
#include "game/menus/LevelSelection.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/services/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Keys.h"
#include "game/core/Preferences.h"
#include "game/core/SceneNames.h"
#include "game/menus/OutsideCalls.h"

namespace game {

engine::Ref<LevelSelection> LevelSelection::instance;

namespace {

// Field names for the Select array, in the same order: entry 0 names the frame of level 1.
constexpr const char* kSelectNames[LevelSelection::kLevelCount] = {
    "Select1",  "Select2",  "Select3",  "Select4",  "Select5",  "Select6",  "Select7",  "Select8",
    "Select9",  "Select10", "Select11", "Select12", "Select13", "Select14", "Select15", "Select16",
    "Select17", "Select18", "Select19", "Select20", "Select21", "Select22", "Select23", "Select24"};

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// Null when the button has no child called "lock"; callers then still change the button and skip
// the picture.
engine::GameObject* LockOf(engine::Button& button) {
  engine::Transform* lock = button.gameObject().transform().Find("lock");
  return lock ? &lock->gameObject() : nullptr;
}

// The first level of the band that holds `level`.
int BandStart(int level) { return (level - 1) / LevelSelection::kBandSize * LevelSelection::kBandSize + 1; }

}  // namespace

void LevelSelection::Describe(engine::Describer& d) {
  d.Field("BtnClickClip", BtnClickClip);
  d.Field("levels", levels);
  d.Field("unlockBtn", unlockBtn);
  d.Field("lockSprite", lockSprite);
  d.Field("multipleLocks", multipleLocks);
  d.Field("multipleLockSprite", multipleLockSprite, "texture");
  d.Field("myRewardBtn", myRewardBtn);
  d.Field("music", music);
  d.Field("startmission", startmission);
  d.Field("mylevelselect", mylevelselect);
  for (int i = 0; i < kLevelCount; ++i) d.Field(kSelectNames[i], Select[i]);
  d.Field("loading", loading);
  d.Op("mystart", this, &LevelSelection::mystart);
  d.Op("Selection", this, &LevelSelection::Selection);
  d.Op("btnSelectLevel", this, &LevelSelection::btnSelectLevel);
  d.Op("playbutton", this, &LevelSelection::playbutton);
  d.Op("btn_back", this, &LevelSelection::btn_back);
  // startDialog is static, so it is wrapped in a lambda instead of being bound to this object like
  // the others.
  d.Op("startDialog", engine::ArgType::None, [](const std::any&) { startDialog(); });
  d.Op("unlockWithAd", this, &LevelSelection::unlockWithAd);
  d.Op("SelectLeve", this, &LevelSelection::SelectLeve);
  // The operation keeps the routine's name but is bound to the starter, because calling the
  // routine directly would not hand it to StartCoroutine.
  d.Op("LoadLoading", this, &LevelSelection::StartLoadLoading);
}

void LevelSelection::Start() { mystart(); }

// Runs at start and again after unlockWithAd, so it has to bear repeating: the audio source is
// added once, and each button is worked out afresh from the stored values.
void LevelSelection::mystart() {
  instance = this;
  if (!srcBtnClick) srcBtnClick = gameObject().AddComponent<engine::AudioSource>();
  srcBtnClick->playOnAwake = false;
  engine::Time::SetTimeScale(1.0f);
  if (myRewardBtn) myRewardBtn->transform().SetLocalPosition(engine::Vector3::zero());

  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    // The unlock value is the highest open level, inclusive: 3 opens indexes 0 to 2.
    if (i + 1 <= Preferences::Instance()->LevelUnlock()) {
      Open(i + 1);
    } else {
      LockButton(i);
      // The rules run again after each lock because the loop may close a level they opened
      // earlier. With level 12 stored, locking index 9 closes level 10, and this call opens it
      // again.
      if (multipleLocks) ApplyGroupRules();
    }
  }

  // The band keys, written by Next as the player reaches a level, count whatever the switch.
  auto& store = engine::SettingsStore::Get();
  // A key opens its own level and those before it in the band: the key for 12 opens 9 to 12. This
  // must follow the loop above, which would otherwise lock them again.
  for (int n = 10; n <= 16; ++n)
    if (store.GetInt(Keys::LevelKey(n), 0) == 1) OpenBand(9, n);
  for (int n = 18; n <= 24; ++n)
    if (store.GetInt(Keys::LevelKey(n), 0) == 1) OpenBand(17, n);
}

// Takes a list index, where Open takes a level number. The button is disabled before the picture
// is looked up, so a button without a lock image is locked all the same.
void LevelSelection::LockButton(int index) {
  engine::Button* button = levels[index].get();
  if (!button) return;
  button->interactable = false;
  engine::GameObject* lock = LockOf(*button);
  auto* image = lock ? lock->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  if (!multipleLocks) {
    image->sprite = lockSprite;
  } else if (index < static_cast<int>(multipleLockSprite.size())) {
    image->sprite = multipleLockSprite[index];
  }
}

// Levels 9 and 17 open from the start when their lock pictures are set; within the two
// later bands the stored level and everything below it back to the band's first.
void LevelSelection::ApplyGroupRules() {
  auto pictureSet = [&](int index) {
    return index < static_cast<int>(multipleLockSprite.size()) && !multipleLockSprite[index].empty();
  };
  // This is the level last chosen, as btnSelectLevel stores it, not the unlock count. A stored 12
  // opens 9 to 12; a stored 9 opens nothing by itself, since level 9 depends on its picture.
  int stored = Preferences::Instance()->Level();
  if (pictureSet(8)) Open(9);
  if (stored >= 10 && stored <= 16) OpenBand(9, stored);
  if (pictureSet(16)) Open(17);
  if (stored >= 18 && stored <= 24) OpenBand(17, stored);
}

// Both ends are included, and Open skips levels that have no button.
void LevelSelection::OpenBand(int from, int to) {
  for (int level = to; level >= from; --level) Open(level);
}

void LevelSelection::Open(int level) {
  if (level < 1 || level > static_cast<int>(levels.size())) return;
  engine::Button* button = levels[level - 1].get();
  if (!button) return;
  button->interactable = true;
  if (engine::GameObject* lock = LockOf(*button)) lock->SetActive(false);
}

bool LevelSelection::IsOpen(int level) const {
  if (level < 1 || level > static_cast<int>(levels.size())) return false;
  const engine::Button* button = levels[level - 1].get();
  return button && button->interactable;
}

// Redrawn each frame, so a change to mylevelselect from anywhere shows without a further call.
void LevelSelection::Update() { Selection(); }

// Only the chosen band's frames change; the other two bands keep theirs.
void LevelSelection::Selection() {
  int n = mylevelselect;
  // Zero means nothing is chosen yet, and the frames stay as the scene set them.
  if (n < 1 || n > kLevelCount) return;
  // Whole-number division finds the band: for level 12, 11 / 8 is 1, so the band starts at 9 and
  // frames 9 to 16 are updated.
  int first = BandStart(n);
  for (int level = first; level < first + kBandSize; ++level) Show(Select[level - 1], level == n);
}

// Stores the choice as well as highlighting it, because the scene load passes nothing but a scene
// name. The stored value also feeds ApplyGroupRules the next time mystart runs.
void LevelSelection::btnSelectLevel(int levelNum) {
  Show(startmission, true);
  mylevelselect = levelNum;
  Preferences::Instance()->SetLevel(levelNum);
}

void LevelSelection::playbutton() {
  // The load is started whether or not the remote flag also asks for an advert.
  StartCoroutine(Loadd(), "Loadd");
  if (OutsideCalls::RemoteFlag("Level_Button_AD_active")) OutsideCalls::ShowInterstialAds();
}

engine::Routine LevelSelection::Loadd() {
  Show(loading, true);
  co_await engine::WaitForSeconds(kCombatDelay);
  engine::SceneManager::LoadScene(std::string(SceneNames::VornalGamePlay));
}

void LevelSelection::btn_back() {
  engine::Services::StartBusyIndicator();
  StartCoroutine(Backtomenu(), "Backtomenu");
}

engine::Routine LevelSelection::Backtomenu() {
  co_await engine::WaitForSeconds(kBackDelay);
  engine::SceneManager::LoadScene(std::string(SceneNames::VornalMainMenu));
}

void LevelSelection::startDialog() { engine::Services::StartBusyIndicator(); }

// Raises the unlock count by one and rebuilds the buttons, so the new level opens during this
// visit: from 3 to 4, index 3 now passes the test in mystart.
void LevelSelection::unlockWithAd() {
  auto prefs = Preferences::Instance();
  prefs->SetLevelUnlock(prefs->LevelUnlock() + 1);
  mystart();
}

// Stores level 24 as the choice without touching mylevelselect, so the highlight does not move.
// With multipleLocks on, the next mystart opens 17 to 24 from it.
void LevelSelection::SelectLeve() { Preferences::Instance()->SetLevel(kLevelCount); }

void LevelSelection::StartLoadLoading() { StartCoroutine(LoadLoading(), "LoadLoading"); }

engine::Routine LevelSelection::LoadLoading() {
  co_await engine::WaitForSeconds(0.1f);
  engine::SceneManager::LoadScene(std::string(SceneNames::Loading));
}

// Longer lists pass. The pictures are counted even when multipleLocks is off, although the running
// code copes with a short list by leaving the remaining pictures alone.
void LevelSelection::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  auto* s = g.GetComponent<LevelSelection>();
  if (!s) return;
  if (s->levels.size() < kLevelCount)
    errors.push_back(g.Path() + ": LevelSelection: levels: " + std::to_string(s->levels.size()) +
                     " buttons, one per level needs " + std::to_string(kLevelCount));
  if (s->multipleLockSprite.size() < kLevelCount)
    errors.push_back(g.Path() + ": LevelSelection: multipleLockSprite: " + std::to_string(s->multipleLockSprite.size()) +
                     " pictures, one per level needs " + std::to_string(kLevelCount));
}

}  // namespace game
