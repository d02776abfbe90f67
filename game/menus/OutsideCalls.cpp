#include "game/menus/OutsideCalls.h"

#include <map>

#include "engine/core/Log.h"

namespace game::OutsideCalls {
namespace {

std::map<std::string, bool, std::less<>>& TestFlags() {
  static std::map<std::string, bool, std::less<>> flags;
  return flags;
}

void Skipped(std::string_view call, std::string_view absent) {
  Asked().emplace_back(call);
  engine::Log::Infof("{}: no {} in this build; skipped", call, absent);
}

}  // namespace

void ShowInterstialAds() { Skipped("ShowInterstialAds", "AdsManager"); }
void ShowIntertitialUnity() { Skipped("ShowIntertitialUnity", "AdsManager"); }
void ShowTopBannerWithBackground() { Skipped("TopAdeptiveBanner", "AdsManager"); }
void FetchDataAsync() { Skipped("FetchDataAsync", "RemoteConfig"); }
void play_btn_event() { Skipped("play_btn_event", "events_manager"); }

bool RemoteFlag(std::string_view flag) {
  auto it = TestFlags().find(flag);
  return it != TestFlags().end() && it->second;
}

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
