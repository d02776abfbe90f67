/*
 * Runs one attempt from Start to the loading of the next scene. LevelComplete and GameOver each
 * set their own flag, and the first to arrive starts the routine that swaps the panels. Buttons
 * that leave the scene pass through BeginLeaving, then a short timed routine loads the scene.
 * Pausing is not a flag of its own: it is read from which panels are active, so Flying, the keys
 * and the focus callbacks all depend on the panels being switched correctly. Time scale is global
 * and has to be set back to 1 before any wait in game time.
 */
#include "game/level/GameManager.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "game/ads/RemoteFlags.h"
#include "game/ads/events_manager.h"
#include "game/ads/AdsManager.h"
#include "game/combat/Ammunition.h"
#include "game/core/Keys.h"
#include "game/core/Preferences.h"
#include "game/core/SceneNames.h"
#include "game/flight/FlightView.h"
#include "game/level/EnemyLeft.h"
#include "game/level/LevelManager.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

namespace {

// Reads the store directly, with 0 when no level has been saved.
int StoredLevel() { return engine::SettingsStore::Get().GetInt(Keys::Level, 0); }

}  // namespace

void GameManager::Describe(engine::Describer& d) {
  d.Field("pnLevelComplete", pnLevelComplete);
  d.Field("pnGamePlay", pnGamePlay);
  d.Field("pnGameOver", pnGameOver);
  d.Field("pnPause", pnPause);
  d.Field("nextButton", nextButton);
  d.Field("pnPleaseWait", pnPleaseWait);
  d.Field("levelManager", levelManager);
  d.Field("flightView", flightView);
  d.Field("isCompleted", isCompleted);
  d.Field("isOver", isOver);
  d.Field("levelComp", levelComp);
  d.Field("GameComp", GameComp);
  d.Field("settingPanel", settingPanel);
  d.Field("Music", Music);
  d.Field("ExitPanel", ExitPanel);
  d.Field("Bullets", Bullets);
  d.Field("AdsNotAvailable", AdsNotAvailable);
  d.Field("InternetNotAvailable", InternetNotAvailable);
  d.Field("Loading", Loading);
  d.Op("LevelComplete", this, &GameManager::LevelComplete);
  d.Op("GameOver", this, &GameManager::GameOver);
  d.Op("btn_Next", this, &GameManager::btn_Next);
  d.Op("Btn_next_rc", this, &GameManager::Btn_next_rc);
  d.Op("Btn_skip_Rc", this, &GameManager::Btn_skip_Rc);
  d.Op("btn_Replay", this, &GameManager::btn_Replay);
  d.Op("btn_MainMenu", this, &GameManager::btn_MainMenu);
  d.Op("btn_SkipToLevels", this, &GameManager::btn_SkipToLevels);
  d.Op("btn_pause", this, &GameManager::btn_pause);
  d.Op("PauseButton_clicked", this, &GameManager::PauseButton_clicked);
  d.Op("btn_resume", this, &GameManager::btn_resume);
  d.Op("SettingOn", this, &GameManager::SettingOn);
  d.Op("SetingBack", this, &GameManager::SetingBack);
  d.Op("SoundOn", this, &GameManager::SoundOn);
  d.Op("SoundOff", this, &GameManager::SoundOff);
  d.Op("ExitPanelOn", this, &GameManager::ExitPanelOn);
  d.Op("ExitYes", this, &GameManager::ExitYes);
  d.Op("ExitNo", this, &GameManager::ExitNo);
  d.Op("GiveCoin", this, &GameManager::GiveCoin);
  d.Op("GiveBullets", this, &GameManager::GiveBullets);
  d.Op("WatchAddforCoin", this, &GameManager::WatchAddforCoin);
  d.Op("WatchAddforBullets", this, &GameManager::WatchAddforBullets);
  d.Op("AdsNotAvai", this, &GameManager::AdsNotAvai);
}

// Undoes what the previous attempt may have left behind: a paused screen stops the clock, and a
// completed level leaves all audio paused. Both are global, so a reload of the scene alone cannot
// be relied on to reset them.
void GameManager::Start() {
  engine::Log::Errorf("level {}", Preferences::Instance()->Level());
  instance = this;
  engine::Time::SetTimeScale(1.0f);
  engine::Audio::PauseAll(false);
  Show(pnPleaseWait, false);
  // A manager set in the content wins; the search is the fallback.
  if (!levelManager) levelManager = engine::FindObjectOfType<LevelManager>();
  PutAwayTopBanner();
  SendLevelEvent(&events_manager::level_up_event, "level_up_event");
}

// The menu's top banner stays up into the level selection; over the fight it would cover
// the flying HUD's top row. The menu asks for it again when it opens.
void GameManager::PutAwayTopBanner() {
  if (!AdsManager::Instance) return engine::Log::Info("GameManager: no advert manager; no banner to put away");
  AdsManager::Instance->DestorySmallBanner();
}

void GameManager::Update() { HandleKeys(); }

int GameManager::levelCount() const {
  return levelManager ? static_cast<int>(levelManager->Levels.size()) : LevelManager::kLevelCount;
}

// ---- the two outcomes

void GameManager::LevelComplete() {
  // EnemyLeft may call this many times, so repeats end here. The flag is set even when game over
  // came first, but then no routine starts and the earlier outcome stands.
  if (isCompleted) return;
  isCompleted = true;
  engine::Log::Info("Level Complete Fun");
  if (!isOver) StartCoroutine(LevelCompleteRoutine(), "LevelComplete");
}

void GameManager::GameOver() {
  if (isOver) return;
  isOver = true;
  // Mirrors LevelComplete: a loss reported after a win is recorded in isOver but shows nothing.
  if (!isCompleted) StartCoroutine(GameOverRoutine(), "GameOver");
}

engine::Routine GameManager::LevelCompleteRoutine() {
  engine::Log::Info("Level Complete");
  {
    auto prefs = Preferences::Instance();
    // Unlocks a level only when the newest unlocked one was won. With 10 levels, winning level 3
    // while 3 is unlocked opens 4; winning level 2 again changes nothing, and at 10 the value
    // stays.
    if (prefs->Level() == prefs->LevelUnlock() && prefs->LevelUnlock() < levelCount())
      prefs->SetLevelUnlock(prefs->LevelUnlock() + 1);
  }
  CameraReset();
  SilenceScene();
  Show(pnGamePlay, false);
  Show(pnLevelComplete, true);
  // After the last level there is nothing to go on to, so Next is hidden and the closing message
  // replaces the usual one.
  if (Preferences::Instance()->Level() >= levelCount()) {
    Show(nextButton, false);
    Show(GameComp, true);
    Show(levelComp, false);
  }
  co_await engine::WaitForSeconds(2.0f);
  // Stays in force until the Start of the next manager lifts it, so leaving the panel does not
  // bring the sound back early.
  engine::Audio::PauseAll(true);
  RequestInterstitial("level complete");
  SendLevelEvent(&events_manager::level_complete_event, "level_complete_event");
}

engine::Routine GameManager::GameOverRoutine() {
  // Unlike a win, the advert is asked for first and the panel comes last: the scene keeps its
  // sound and flying HUD for 2 seconds of game time after the loss.
  RequestInterstitial("game over");
  CameraReset();
  co_await engine::WaitForSeconds(2.0f);
  SilenceScene();
  Show(pnGameOver, true);
  Show(pnGamePlay, false);
}

// ---- leaving the scene

// A second press while the scene is being left would raise the level again or load twice.
bool GameManager::BeginLeaving(const char* what) {
  // Nothing sets leaving_ back to false; it lasts as long as this manager. Callers must return at
  // once on false, before they touch preferences or start a routine.
  if (leaving_) {
    engine::Log::Infof("GameManager: {} ignored, the scene is already being left", what);
    return false;
  }
  leaving_ = true;
  return true;
}

void GameManager::btn_Next() {
  if (!BeginLeaving("Next")) return;
  auto prefs = Preferences::Instance();
  // Saved before the reload, so that the new scene finds the new level. On the last level the
  // number stays, and Next plays that level again.
  if (prefs->Level() < levelCount()) prefs->SetLevel(prefs->Level() + 1);
  int level = Preferences::Instance()->Level();
  // Not every level number has a key, so this is checked before the level is marked with 1.
  if (Keys::HasLevelKey(level)) engine::SettingsStore::Get().SetInt(Keys::LevelKey(level), 1);
  StartCoroutine(ReLoadScreen(), "ReLoadScreen");
}

void GameManager::btn_Replay() {
  if (!BeginLeaving("Replay")) return;
  // The stored level is left alone, which is what makes this a replay rather than a Next.
  StartCoroutine(ReLoadScreen(), "ReLoadScreen");
}

// The wait is in game time, so it must run even when pressed from a paused screen.
engine::Routine GameManager::ReLoadScreen() {
  engine::Time::SetTimeScale(1.0f);
  Show(Loading, true);
  co_await engine::WaitForSeconds(4.0f);
  engine::SceneManager::LoadScene(std::string(SceneNames::VornalGamePlay));
}

void GameManager::btn_MainMenu() {
  if (!BeginLeaving("Home")) return;
  // lateMenuGo waits in game time, and Home can be pressed on the pause panel where the clock
  // stands still.
  engine::Time::SetTimeScale(1.0f);
  StartCoroutine(lateMenuGo(), "lateMenuGo");
  // The advert depends on a remote flag; the way to the menu does not wait for it.
  if (RemoteFlags::Read(RemoteFlags::HomeButton)) RequestInterstitial("home");
}

// The main menu scene may not be part of this build yet: the start scene stands in.
engine::Routine GameManager::lateMenuGo() {
  co_await engine::WaitForSeconds(0.5f);
  std::string menu(SceneNames::VornalMainMenu);
  if (std::filesystem::exists(engine::Content::Resolve("scenes/" + menu + ".json"))) {
    engine::SceneManager::LoadScene(menu);
  } else {
    engine::Log::Infof("GameManager: no scene {}; back to {}", menu, SceneNames::Boot);
    engine::SceneManager::LoadScene(std::string(SceneNames::Boot));
  }
}

// Skipping a failed level leaves it for the level selection: nothing is unlocked for free.
void GameManager::btn_SkipToLevels() {
  if (!BeginLeaving("Skip")) return;
  // The same restart of the clock as in btn_MainMenu, needed by the wait in lateLevelsGo.
  engine::Time::SetTimeScale(1.0f);
  StartCoroutine(lateLevelsGo(), "lateLevelsGo");
}

engine::Routine GameManager::lateLevelsGo() {
  co_await engine::WaitForSeconds(0.5f);
  engine::SceneManager::LoadScene(std::string(SceneNames::LevelSelection));
}

// ---- pause, dialogs

bool GameManager::Flying() const {
  // The outcome flags are set before their panels appear, so losing focus during the 2 seconds
  // after a loss does not open the pause panel over the ending.
  return !isCompleted && !isOver && !leaving_ && !Paused();
}

// Settings and the quit question count as paused by themselves, even when the pause panel is not
// up.
bool GameManager::Paused() const {
  return Shown(pnPause) || Shown(settingPanel) || Shown(ExitPanel);
}

// The plain pause: camera, sound and adverts are left alone. HandleKeys uses it to return from a
// dialog to the pause panel without asking for another interstitial.
void GameManager::btn_pause() {
  engine::Time::SetTimeScale(0.0f);
  Show(pnGamePlay, false);
  Show(pnPause, true);
}

// The full pause, used for keys and lost focus. Hiding pnGamePlay and showing pnPause also makes
// Flying() false, which stops a second trigger from pausing again.
void GameManager::PauseButton_clicked() {
  engine::Time::SetTimeScale(0.0f);
  CameraReset();
  SilenceScene();
  Show(pnGamePlay, false);
  Show(pnPause, true);
  RequestInterstitial("pause");
}

void GameManager::btn_resume() {
  engine::Time::SetTimeScale(1.0f);
  // Undoes SilenceScene; btn_pause leaves the sound on, and switching it on again then changes
  // nothing.
  SetSceneSound(true);
  Show(pnGamePlay, true);
  Show(pnPause, false);
}

void GameManager::SettingOn() {
  engine::Time::SetTimeScale(0.0f);
  Show(settingPanel, true);
}

void GameManager::SetingBack() {
  // Starts the clock whatever lies beneath the settings, so a caller going back to the pause panel
  // has to stop it again afterwards.
  engine::Time::SetTimeScale(1.0f);
  Show(settingPanel, false);
}

void GameManager::SoundOn() { Show(Music, true); }
void GameManager::SoundOff() { Show(Music, false); }

void GameManager::ExitPanelOn() {
  engine::Time::SetTimeScale(0.0f);
  Show(ExitPanel, true);
}

void GameManager::ExitYes() { engine::Engine::RequestQuit(); }

void GameManager::ExitNo() {
  engine::Time::SetTimeScale(1.0f);
  Show(ExitPanel, false);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
  // One switch away from the game may raise both this and OnApplicationPause. Once the pause panel
  // is up Flying() is false, so the second call asks for no second interstitial.
  if (!hasFocus && Flying()) PauseButton_clicked();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused && Flying()) PauseButton_clicked();
}

// Esc or a phone's back key pauses; on the pause panel it asks whether to quit, and
// closes that question or the settings again. The gamepad's Start button and P pause
// and resume.
void GameManager::HandleKeys() {
  using engine::Input::GetKeyDown;
  using engine::KeyCode;
  bool back = GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back);
  bool toggle = GetKeyDown(KeyCode::GamepadStart) || GetKeyDown(KeyCode::P);
  if (!back && !toggle) return;
  // The order of these tests matters: the pause panel can still be active under a dialog, so the
  // dialogs are tested before it. After an outcome, with no dialog or pause panel up, the keys do
  // nothing.
  if (Flying()) {
    PauseButton_clicked();
  } else if (Shown(ExitPanel)) {
    // Both dialogs open from the pause panel and go back to it, as their buttons do.
    if (back) ExitNo(), btn_pause();
  } else if (Shown(settingPanel)) {
    // Closing first and pausing second is required: SetingBack sets the time scale to 1 and
    // btn_pause puts it back to 0. ExitNo is paired the same way.
    if (back) SetingBack(), btn_pause();
  } else if (Shown(pnPause) && !leaving_) {
    // If both kinds of key go down in the same frame, back wins and the quit question opens.
    if (back)
      ExitPanelOn();
    else
      btn_resume();
  }
}

// ---- rewards

void GameManager::GiveCoin() {
  auto& store = engine::SettingsStore::Get();
  // Adds to the saved score, so 2500 becomes 3500, and a missing score counts as 0.
  store.SetInt(Keys::Score, store.GetInt(Keys::Score, 0) + 1000);
}

// Through the one grant path, so bullets earned here can be fired even after the gun ran dry.
void GameManager::GiveBullets(int value2) { Bullets = GrantAmmunition(AmmoKind::Bullets, value2); }

// Leaves a mark of 1 in the store and gives no coins itself; GiveCoin does that.
void GameManager::WatchAddforCoin() { engine::SettingsStore::Get().SetInt(Keys::WatchaddCoin, 1); }

// Also just a stored mark: the argument is ignored, and the bullets come through GiveBullets.
void GameManager::WatchAddforBullets(int) { engine::SettingsStore::Get().SetInt(Keys::GiveBullets, 1); }

void GameManager::AdsNotAvai() {
  Show(InternetNotAvailable, false);
  Show(AdsNotAvailable, false);
}

// Asks for the advert alone; moving to the next level is the work of btn_Next.
void GameManager::Btn_next_rc() {
  if (RemoteFlags::Read(RemoteFlags::LevelCompleteNext)) RequestInterstitial("level complete Next");
}

void GameManager::Btn_skip_Rc() {
  if (RemoteFlags::Read(RemoteFlags::FailLevelSkip)) RequestInterstitial("game over skip");
}

// ---- steps used above

// The panels are seen through the chase camera, never from the cockpit.
void GameManager::CameraReset() {
  // Camera 0 is the view to return to and camera 1 the one to leave, so both slots must exist.
  if (!flightView || flightView->Cameras.size() < 2) return;
  auto& cams = flightView->Cameras;
  // When the second camera's object is inactive, the first is taken to be in use already and
  // nothing changes. Below, the Camera components are switched while their objects stay active.
  if (!cams[1] || !cams[1]->activeInHierarchy()) return;
  if (auto* cam = cams[1]->GetComponent<engine::Camera>()) cam->SetEnabled(false);
  if (cams[0])
    if (auto* cam = cams[0]->GetComponent<engine::Camera>()) cam->SetEnabled(true);
}

void GameManager::SilenceScene() { SetSceneSound(false); }

// The player's jet may be gone (destroyed) and so may any enemy: those are skipped.
void GameManager::SetSceneSound(bool on) {
  if (levelManager && levelManager->Player)
    if (auto* source = levelManager->Player->GetComponent<engine::AudioSource>()) source->SetEnabled(on);
  // Checked after the jet, so its sound is switched even in a scene without an enemy counter.
  if (!EnemyLeft::instance) return;
  for (auto& enemy : EnemyLeft::instance->enemies)
    if (enemy)
      if (auto* source = enemy->GetComponent<engine::AudioSource>()) source->SetEnabled(on);
}

// Each request is kept for tests, then goes to the advert orchestrator when there is one.
void GameManager::RequestInterstitial(const char* where) {
  interstitialsAsked_.emplace_back(where);
  engine::Log::Infof("GameManager: {} interstitial asked for", where);
  if (!AdsManager::Instance) return engine::Log::Infof("GameManager: no advert manager; {} interstitial skipped", where);
  AdsManager::Instance->ShowInterstialAds();
}

// Arg is deduced from the handler, so handlers with different parameter types can be passed as
// long as the int level converts to them. The level is read from the store at the moment of
// sending.
template <class Arg>
void GameManager::SendLevelEvent(void (events_manager::*event)(Arg), const char* name) {
  if (!events_manager::instance) {
    engine::Log::Infof("GameManager: no events_manager; {}({}) not sent", name, StoredLevel());
    return;
  }
  (events_manager::instance.get()->*event)(StoredLevel());
}

void GameManager::Show(const engine::Ref<engine::GameObject>& g, bool on) {
  // An unset reference is skipped, which lets optional panels be left out of a scene.
  if (g) g->SetActive(on);
}

// Reads the object's own switch, so a panel under a hidden parent still counts as shown.
bool GameManager::Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

void GameManager::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (GameManager* m : g.GetComponents<GameManager>()) {
    auto need = [&](const char* field, const engine::Ref<engine::GameObject>& r) {
      if (!r) errors.push_back(fmt::format("{}: GameManager.{}: not set", g.Path(), field));
    };
    // These five are required because an attempt cannot be shown or left properly without them.
    // The other panels may stay unset, since Show skips them, and a missing levelManager is
    // searched for in Start.
    need("pnLevelComplete", m->pnLevelComplete);
    need("pnGamePlay", m->pnGamePlay);
    need("pnGameOver", m->pnGameOver);
    need("pnPause", m->pnPause);
    need("Loading", m->Loading);
  }
}

}  // namespace game
