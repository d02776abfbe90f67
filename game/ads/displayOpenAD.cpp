/*
 * Asks for an app-open advert at the start and tries to show one whenever the app state becomes
 * Foreground. Start keeps the subscription number and OnDestroy hands it back, with 0 meaning none
 * is held.
 */
#include "game/ads/displayOpenAD.h"

#include "engine/core/Log.h"
#include "game/ads/AppOpenAdManager.h"

namespace game {

void displayOpenAD::Start() {
  AppOpenAdManager::Instance().LoadAd();
  // The callback tests this reference before each use, so a state change that finds no component
  // is ignored.
  engine::Ref<displayOpenAD> self(this);
  subscription_ = engine::Ads::SubscribeAppState([self](engine::Ads::AppState s) {
    if (self) self->OnAppStateChanged(s);
  });
}

void displayOpenAD::OnDestroy() {
  if (subscription_) engine::Ads::UnsubscribeAppState(subscription_);
  subscription_ = 0;
}

void displayOpenAD::OnAppStateChanged(engine::Ads::AppState state) {
  engine::Log::Info(std::string("App State is ") + engine::Ads::AppStateName(state));
  if (state == engine::Ads::AppState::Foreground) AppOpenAdManager::Instance().ShowAdIfAvailable();
}

}  // namespace game
