/*
 * Reacts to the app returning to the foreground by asking AppOpenAdManager for an advert and
 * showing it after a fixed wait. Two coroutines time the panels and the advert in real seconds,
 * while Update only prints the remaining time.
 */
#include "game/ads/GoogleMobileAdsDemoScript.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AppOpenAdManager.h"

namespace game {

engine::Ref<GoogleMobileAdsDemoScript> GoogleMobileAdsDemoScript::instance;

void GoogleMobileAdsDemoScript::Describe(engine::Describer& d) {
  d.Field("panel1", panel1);
  d.Field("panel2", panel2);
  d.Field("timerText", timerText);
  d.Field("timerText2", timerText2);
}

void GoogleMobileAdsDemoScript::Awake() { instance = this; }

void GoogleMobileAdsDemoScript::Start() {
  engine::Ref<GoogleMobileAdsDemoScript> self(this);
  subscription_ = engine::Ads::SubscribeAppState([self](engine::Ads::AppState s) {
    if (self) self->OnAppStateChanged(s);
  });
  starterTime = 7.0f;
}

void GoogleMobileAdsDemoScript::OnDestroy() {
  // Zero stands for no subscription, so an object destroyed before Start has nothing to cancel.
  if (subscription_) engine::Ads::UnsubscribeAppState(subscription_);
  subscription_ = 0;
}

void GoogleMobileAdsDemoScript::OnAppStateChanged(engine::Ads::AppState state) {
  if (!engine::Ads::Reachable()) return;
  engine::Log::Info(std::string("App State is ") + engine::Ads::AppStateName(state));
  if (state != engine::Ads::AppState::Foreground) return;
  if (panel2) panel2->SetActive(true);
  StartCoroutine(HideWaitPanel());
  // LoadAd also opens panel1 and starts the visible count. When an advert is already held neither
  // happens, though the wait before showing it is the same.
  if (!AppOpenAdManager::Instance().IsAdAvailable()) AppOpenAdManager::Instance().LoadAd();
  // Each return waits on its own; a second one while an advert shows finds it showing.
  StartCoroutine(ShowAfterCountdown());
}

engine::Routine GoogleMobileAdsDemoScript::HideWaitPanel() {
  co_await engine::WaitForSecondsRealtime(kWaitPanelSeconds);
  if (panel2) panel2->SetActive(false);
}

engine::Routine GoogleMobileAdsDemoScript::ShowAfterCountdown() {
  co_await engine::WaitForSecondsRealtime(kCountdownSeconds);
  // If no advert has loaded by now, this call shows nothing and the panels are closed all the
  // same.
  AppOpenAdManager::Instance().ShowAdIfAvailable();
  if (panel1) panel1->SetActive(false);
  if (panel2) panel2->SetActive(false);
  startTimer = false;
}

void GoogleMobileAdsDemoScript::Update() {
  if (!startTimer) return;
  starterTime -= engine::Time::deltaTime();
  // Rounded to a whole number, so 6.6 prints as 7 and 6.4 as 6.
  std::string text = fmt::format("{:.0f}  Sec", starterTime);
  if (timerText) timerText->SetText(text);
  if (timerText2) timerText2->SetText(text);
}

}  // namespace game
