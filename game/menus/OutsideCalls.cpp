/*
 * Passes the menus' requests on to the advert, remote config and analytics components, testing
 * each instance at every call. When one is absent, Skipped logs the call and records it in Asked.
 * Flags set for tests are looked up before the remote ones.
 */
#include "game/menus/OutsideCalls.h"

#include <map>

#include "engine/core/Log.h"
#include "game/ads/RemoteConfig.h"
#include "game/ads/RemoteFlags.h"
#include "game/ads/events_manager.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerBgManager.h"
#include "game/core/Tags.h"

namespace game::OutsideCalls {
namespace {

// The transparent comparator lets RemoteFlag search with a string_view without building a string.
std::map<std::string, bool, std::less<>>& TestFlags() {
  static std::map<std::string, bool, std::less<>> flags;
  return flags;
}

void Skipped(std::string_view call, std::string_view absent) {
  Asked().emplace_back(call);
  engine::Log::Infof("{}: no {} in this build; skipped", call, absent);
}

}  // namespace

void ShowInterstialAds() {
  if (!AdsManager::Instance) return Skipped("ShowInterstialAds", "AdsManager");
  AdsManager::Instance->ShowInterstialAds();
}

void ShowIntertitialUnity() {
  if (!AdsManager::Instance) return Skipped("ShowIntertitialUnity", "AdsManager");
  AdsManager::Instance->ShowIntertitialUnity();
}

// The background lives in the menu, the orchestrator in the services root: the menu
// hands its background over each time it starts.
void ShowTopBannerWithBackground() {
  // Recorded under the name of the AdsManager method, not of this function, so look for that name
  // in Asked.
  if (!AdsManager::Instance) return Skipped("TopAdeptiveBanner", "AdsManager");
  if (auto* holder = engine::World::Get().FindWithTag(Tags::ADS))
    if (auto* background = holder->GetComponent<BannerBgManager>()) {
      background->SetEnabled(true);
      // Handed over before the banner is requested. Without a tagged object or a BannerBgManager
      // on it, the banner is still requested.
      AdsManager::Instance->bannerBGScript = background;
    }
  AdsManager::Instance->TopAdeptiveBanner();
}
void FetchDataAsync() {
  if (RemoteConfig::instance)
    RemoteConfig::instance->FetchDataAsync();
  else
    Skipped("FetchDataAsync", "RemoteConfig");
}

void play_btn_event() {
  if (events_manager::instance)
    events_manager::instance->play_btn_event();
  else
    Skipped("play_btn_event", "events_manager");
}

bool RemoteFlag(std::string_view flag) {
  // An entry set by a test wins even when it is false.
  if (auto it = TestFlags().find(flag); it != TestFlags().end()) return it->second;
  return RemoteFlags::Read(flag);
}

// Returns the list itself, not a copy; it grows with each skipped call until it is cleared.
std::vector<std::string>& Asked() {
  static std::vector<std::string> asked;
  return asked;
}

void SetFlagForTests(std::string_view flag, bool value) { TestFlags()[std::string(flag)] = value; }

void ResetForTests() {
  Asked().clear();
  TestFlags().clear();
}

}  // namespace game::OutsideCalls
