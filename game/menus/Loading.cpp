/*
 * Shows a privacy notice until it has been accepted, then fills a progress bar and loads the main
 * menu. Acceptance, stored or just given, starts coDelay, which waits a second and calls myCo;
 * that starts delayFillMount, which moves the bar and changes the scene. The bar runs on its own
 * count of steps and measures no loading work.
 */
#include "game/menus/Loading.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/services/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"
#include "game/core/SceneNames.h"
#include "game/menus/BuildSettings.h"

namespace game {

engine::Ref<Loading> Loading::instance;

void Loading::Describe(engine::Describer& d) {
  d.Field("imgLoading", imgLoading);
  d.Field("fillMount", fillMount);
  d.Field("txtLoading", txtLoading);
  d.Field("privacyPanel", privacyPanel);
  d.Field("loadingPanel", loadingPanel);
  d.Op("privacyOk", this, &Loading::privacyOk);
  d.Op("myCo", this, &Loading::myCo);
  d.Op("privacyPolicy", this, &Loading::privacyPolicy);
}

void Loading::Awake() { instance = this; }

void Loading::Start() {
  auto& store = engine::SettingsStore::Get();
  store.SetInt(Keys::Banner, 0);
  int stored = store.GetInt(Keys::PrivacyPanel, 0);
  if (stored == 1) {
    accepted_ = true;
    if (privacyPanel) privacyPanel->SetActive(false);
    if (loadingPanel) loadingPanel->SetActive(true);
    StartCoroutine(coDelay(), "coDelay");
    return;
  }
  // A damaged value must not leave the screen stuck: the notice asks again.
  if (stored != 0)
    engine::Log::Warnf("settings: \"{}\" holds {}, not 0 or 1; the privacy notice is shown", Keys::PrivacyPanel, stored);
  ShowNotice();
}

void Loading::ShowNotice() {
  if (loadingPanel) loadingPanel->SetActive(false);
  if (privacyPanel) privacyPanel->SetActive(true);
}

void Loading::privacyOk() {
  engine::SettingsStore::Get().SetInt(Keys::PrivacyPanel, 1);
  accepted_ = true;
  if (privacyPanel) privacyPanel->SetActive(false);
  if (loadingPanel) loadingPanel->SetActive(true);
  // A second press restarts the one-second wait instead of leaving two waits running.
  StopCoroutine("coDelay");
  StartCoroutine(coDelay(), "coDelay");
}

void Loading::privacyPolicy() { engine::Services::OpenLink(BuildSettings::Get().privacyPolicyLink); }

void Loading::myCo() {
  // Outside callers can ask for a restart at any time; without this check the menu could open
  // before the notice is accepted.
  if (!accepted_) {
    engine::Log::Info("start-up bar: not restarted while the privacy notice waits");
    return;
  }
  fillMount = 0.0f;
  // Two fills running together would both add to fillMount, and the bar would move at double pace.
  StopCoroutine("delayFillMount");
  StartCoroutine(delayFillMount(), "delayFillMount");
}

engine::Routine Loading::coDelay() {
  co_await engine::WaitForSeconds(1.0f);
  myCo();
}

std::string Loading::Percent(float fill) {
  if (fill > 0.97f) return "100%";
  // The cast drops the fraction, so 0.456 shows 45%.
  return std::to_string(static_cast<int>(fill * 100.0f)) + "%";
}

engine::Routine Loading::delayFillMount() {
  for (int i = 0; i < kFillFrames; ++i) {
    fillMount += 0.01f;
    // Both the bar and the label must be set: if either is missing, the routine ends here and the
    // menu is not loaded.
    if (!imgLoading || !txtLoading) co_return;
    imgLoading->SetFillAmount(fillMount);
    txtLoading->SetText(Percent(fillMount));
    // A wait of zero seconds still gives up control between steps, so each one can be drawn.
    co_await engine::WaitForSeconds(0.0f);
  }
  co_await engine::WaitForSeconds(0.3f);
  engine::SceneManager::LoadScene(std::string(SceneNames::VornalMainMenu));
}

}  // namespace game
