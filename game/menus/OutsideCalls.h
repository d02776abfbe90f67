#pragma once
// The menus' calls into the advert orchestrator, the banner background, the remote
// flags and analytics. Each is one small function here, so the code that adds
// those components has one place to connect them; while a component is absent its
// call is skipped with one log line.
#include <string>
#include <string_view>
#include <vector>

namespace game::OutsideCalls {

// AdsManager.Instance: an interstitial of the primary network, or of the second one.
void ShowInterstialAds();
void ShowIntertitialUnity();
// AdsManager.Instance asks for the adaptive top banner, and the BannerBgManager on the
// object tagged "ADS" is enabled; both only with an AdsManager present.
void ShowTopBannerWithBackground();
// RemoteConfig: start the fetch; a flag's current value (its default, false, until fetched).
void FetchDataAsync();
bool RemoteFlag(std::string_view flag);
// events_manager: the play button's analytics event "Play_button".
void play_btn_event();

// What was asked for and skipped, in order ("ShowInterstialAds", ...), and flags set
// by a test in place of fetched values.
std::vector<std::string>& Asked();
void SetFlagForTests(std::string_view flag, bool value);
void ResetForTests();

}  // namespace game::OutsideCalls
