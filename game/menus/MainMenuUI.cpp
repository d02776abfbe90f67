/*
 * Runs the main menu: Describe registers the button handlers, which mostly switch panels on and
 * off, and Start puts the audio, the clock, the banner and the remote flag fetch in order. Play
 * goes through btn_Play to GotoPlay, which waits and then loads the scene PlayScene picks. Advert
 * requests go out through OutsideCalls, two of them only when a remote flag is on. Update eases
 * the four statistic sliders toward the entries that the static numbers selects. Opening the exit
 * panel stops the clock, and ExitNo starts it again.
 */
#include "game/menus/MainMenuUI.h"

#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/services/Platform.h"
#include "engine/ui/Slider.h"
#include "game/core/ControlSettings.h"
#include "game/core/Keys.h"
#include "game/core/Preferences.h"
#include "game/core/SceneNames.h"
#include "game/menus/BuildSettings.h"
#include "game/menus/OutsideCalls.h"

namespace game {

// Index into health, efficiency, speed and radar. Being static, it keeps its value when the menu
// component is made anew.
int MainMenuUI::numbers = 0;
// Set in Start, so it refers to the menu that started last.
engine::Ref<MainMenuUI> MainMenuUI::instance;

namespace {

// A panel left unassigned is skipped, so a handler still carries out its remaining steps.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// The index of the jet shown, or -1 when a list is too short for it.
bool HasStatistics(const std::vector<float>& list, int i) { return i >= 0 && i < static_cast<int>(list.size()); }

}  // namespace

// The keys repeat the member names letter for letter, odd spellings included, so renaming one
// means changing whatever refers to it by that string. The static members and srcBtnClick are not
// described.
void MainMenuUI::Describe(engine::Describer& d) {
  d.Field("BtnClickClip", BtnClickClip);
  d.Field("MainMenuPanel", MainMenuPanel);
  d.Field("Missions1", Missions1);
  d.Field("Missions2", Missions2);
  d.Field("Missions3", Missions3);
  d.Field("TrackPad", TrackPad);
  d.Field("settingPanel", settingPanel);
  d.Field("ExitPanel", ExitPanel);
  d.Field("modeselection", modeselection);
  d.Field("PlayButton", PlayButton);
  d.Field("AdsNotAvailable", AdsNotAvailable);
  d.Field("InternetNotAvailabe", InternetNotAvailabe);
  d.Field("health", health);
  d.Field("efficiency", efficiency);
  d.Field("speed", speed);
  d.Field("radar", radar);
  d.Field("healthSlider", healthSlider);
  d.Field("radrSlider", radrSlider);
  d.Field("EfficiencySlider", EfficiencySlider);
  d.Field("SpeedSlider", SpeedSlider);
  d.Field("Loading", Loading);
  d.Op("btn_Play", this, &MainMenuUI::btn_Play);
  d.Op("PlaySound", this, &MainMenuUI::PlaySound);
  d.Op("btn_More_Fun", this, &MainMenuUI::btn_More_Fun);
  d.Op("privacy_button", this, &MainMenuUI::privacy_button);
  d.Op("btn_rate_Now", this, &MainMenuUI::btn_rate_Now);
  d.Op("BacktoMenu", this, &MainMenuUI::BacktoMenu);
  d.Op("BackToMENU", this, &MainMenuUI::BackToMENU);
  d.Op("Selectionback", this, &MainMenuUI::Selectionback);
  d.Op("JetSelec", this, &MainMenuUI::JetSelec);
  d.Op("PLayMode", this, &MainMenuUI::PLayMode);
  d.Op("ModeBack", this, &MainMenuUI::ModeBack);
  d.Op("Bullets_Pane", this, &MainMenuUI::Bullets_Pane);
  d.Op("Diamond_Pane", this, &MainMenuUI::Diamond_Pane);
  d.Op("Coin_Pane", this, &MainMenuUI::Coin_Pane);
  d.Op("Missiles_Pane", this, &MainMenuUI::Missiles_Pane);
  d.Op("SettingOn", this, &MainMenuUI::SettingOn);
  d.Op("SetingBack", this, &MainMenuUI::SetingBack);
  d.Op("ExitPanelOn", this, &MainMenuUI::ExitPanelOn);
  d.Op("ExitButtonAdWithConfig", this, &MainMenuUI::ExitButtonAdWithConfig);
  d.Op("ExitYes", this, &MainMenuUI::ExitYes);
  d.Op("ExitNo", this, &MainMenuUI::ExitNo);
  d.Op("LevelBack", this, &MainMenuUI::LevelBack);
  d.Op("adnotavailable", this, &MainMenuUI::adnotavailable);
  d.Op("InternetnotAVAIL", this, &MainMenuUI::InternetnotAVAIL);
  d.Op("BackFromAdsPanel", this, &MainMenuUI::BackFromAdsPanel);
  d.Op("IntersitalAd", this, &MainMenuUI::IntersitalAd);
  d.Op("JetSelectionNextAdWithConfig", this, &MainMenuUI::JetSelectionNextAdWithConfig);
  d.Op("Loadding", this, &MainMenuUI::Loadding);
}

void MainMenuUI::Start() {
  instance = this;
  auto& store = engine::SettingsStore::Get();
  // A fresh install gets a working stick; a sensitivity the player chose stays.
  if (!ControlSettings::HasSensitivity()) store.SetFloat(Keys::Slider, 1.0f);
  OutsideCalls::ShowTopBannerWithBackground();
  // Made at run time, so PlaySound stays silent until Start has run.
  srcBtnClick = gameObject().AddComponent<engine::AudioSource>();
  srcBtnClick->playOnAwake = false;
  // Audio pause and time scale are global, and ExitPanelOn sets the scale to 0. Both are reset
  // here so that the menu does not come up frozen.
  engine::Audio::PauseAll(false);
  engine::Time::SetTimeScale(1.0f);
  auto prefs = Preferences::Instance();
  // Goes up once per menu start: a stored 7 becomes 8, and 8 % 8 == 0 writes the extra log line.
  prefs->SetRateUs(prefs->RateUs() + 1);
  engine::Log::Infof("{}", prefs->RateUs());
  if (prefs->RateUs() % 8 == 0) engine::Log::Info("in rateus");
  Show(MainMenuPanel, true);
  OutsideCalls::FetchDataAsync();
}

void MainMenuUI::Update() {
  int i = numbers;
  // The health bar gates all four: without its slider, or with no health entry for this index,
  // none of the bars moves.
  if (!healthSlider || !HasStatistics(health, i)) return;
  if (healthSlider->value == health[i]) return;
  // The fraction of the remaining gap covered this frame. With a frame of 0.02 s it is 0.01, so a
  // bar at 0 heading for 100 goes to 1, then to 1.99, slowing as it gets near.
  float t = 0.5f * engine::Time::deltaTime();
  auto approach = [&](const engine::Ref<engine::Slider>& slider, const std::vector<float>& list) {
    if (slider && HasStatistics(list, i)) slider->SetValue(engine::Mathf::Lerp(slider->value, list[i], t));
  };
  approach(healthSlider, health);
  approach(radrSlider, radar);
  approach(SpeedSlider, speed);
  approach(EfficiencySlider, efficiency);
}

// Looks for the level selection's scene file at each call, so adding that file is enough to change
// where play leads. The error_code overload keeps a failed lookup from throwing; it counts as a
// missing file.
std::string MainMenuUI::PlayScene() {
  std::filesystem::path levels = engine::Content::Resolve("scenes/" + std::string(SceneNames::LevelSelection) + ".json");
  std::error_code ec;
  return std::string(std::filesystem::exists(levels, ec) ? SceneNames::LevelSelection : SceneNames::VornalGamePlay);
}

// Returns at once; the scene change comes kPlayDelay seconds later, from the routine.
void MainMenuUI::btn_Play() {
  PlaySound();
  StartCoroutine(GotoPlay(), "GotoPlay");
}

engine::Routine MainMenuUI::GotoPlay() {
  co_await engine::WaitForSeconds(kPlayDelay);
  engine::SceneManager::LoadScene(PlayScene());
}

void MainMenuUI::PlaySound() {
  if (srcBtnClick && !BtnClickClip.empty()) srcBtnClick->PlayOneShot(BtnClickClip);
}

void MainMenuUI::btn_More_Fun() {
  PlaySound();
  engine::Services::OpenLink(BuildSettings::Get().moreGamesLink);
}

// Opens its link without the click sound, unlike the other two link buttons.
void MainMenuUI::privacy_button() { engine::Services::OpenLink(BuildSettings::Get().privacyPolicyLink); }

void MainMenuUI::btn_rate_Now() {
  PlaySound();
  engine::Services::OpenLink(BuildSettings::Get().storeLink);
}

void MainMenuUI::HideMissions() {
  Show(Missions1, false);
  Show(Missions2, false);
  Show(Missions3, false);
}

// Differs from CloseCurrencyPanel in turning the track pad on rather than off, and in hiding the
// play button as well.
void MainMenuUI::BacktoMenu() {
  Show(TrackPad, true);
  Show(MainMenuPanel, true);
  HideMissions();
  Show(PlayButton, false);
}

void MainMenuUI::BackToMENU() { Show(modeselection, true); }
void MainMenuUI::Selectionback() { Show(MainMenuPanel, true); }
void MainMenuUI::JetSelec() { Show(MainMenuPanel, false); }

void MainMenuUI::PLayMode() {
  Show(MainMenuPanel, false);
  OutsideCalls::ShowInterstialAds();
  OutsideCalls::play_btn_event();
}

void MainMenuUI::ModeBack() {
  Show(modeselection, false);
  Show(MainMenuPanel, true);
}

void MainMenuUI::CloseCurrencyPanel() {
  Show(TrackPad, false);
  Show(MainMenuPanel, true);
  HideMissions();
}

void MainMenuUI::Bullets_Pane() { CloseCurrencyPanel(); }
void MainMenuUI::Diamond_Pane() { CloseCurrencyPanel(); }
void MainMenuUI::Coin_Pane() { CloseCurrencyPanel(); }
void MainMenuUI::Missiles_Pane() { CloseCurrencyPanel(); }

void MainMenuUI::SettingOn() { Show(settingPanel, true); }

void MainMenuUI::SetingBack() {
  engine::Time::SetTimeScale(1.0f);
  Show(settingPanel, false);
}

// Time stays stopped while the panel is up, until ExitNo sets the scale back to 1. The advert is
// requested last, when the panels have already been switched.
void MainMenuUI::ExitPanelOn() {
  engine::Time::SetTimeScale(0.0f);
  Show(ExitPanel, true);
  Show(MainMenuPanel, false);
  ExitButtonAdWithConfig();
}

// The flag reads false until a fetched value turns it on, so by default no advert is requested
// here.
void MainMenuUI::ExitButtonAdWithConfig() {
  if (OutsideCalls::RemoteFlag("Exit_Button_AD_active")) OutsideCalls::ShowInterstialAds();
}

void MainMenuUI::ExitYes() { engine::Engine::RequestQuit(); }

void MainMenuUI::ExitNo() {
  engine::Time::SetTimeScale(1.0f);
  Show(MainMenuPanel, true);
  Show(ExitPanel, false);
}

void MainMenuUI::LevelBack() {
  HideMissions();
  OutsideCalls::ShowInterstialAds();
}

void MainMenuUI::adnotavailable() { Show(AdsNotAvailable, true); }
void MainMenuUI::InternetnotAVAIL() { Show(InternetNotAvailabe, true); }

// Either notice may be the one open, so both are closed; hiding one that is already hidden changes
// nothing.
void MainMenuUI::BackFromAdsPanel() {
  Show(AdsNotAvailable, false);
  Show(InternetNotAvailabe, false);
}

void MainMenuUI::IntersitalAd() { OutsideCalls::ShowIntertitialUnity(); }

// Has its own flag, so this advert can be switched separately from the one on the exit panel.
void MainMenuUI::JetSelectionNextAdWithConfig() {
  if (OutsideCalls::RemoteFlag("Select_Button_JetSelection_AD_active")) OutsideCalls::ShowInterstialAds();
}

void MainMenuUI::Loadding() { StartCoroutine(LoadingScreen(), "LoadingScreen"); }

// The overlay is purely timed: it goes after kLoadingOverlaySeconds and does not wait for any work
// to finish.
engine::Routine MainMenuUI::LoadingScreen() {
  Show(Loading, true);
  co_await engine::WaitForSeconds(kLoadingOverlaySeconds);
  Show(Loading, false);
}

}  // namespace game
