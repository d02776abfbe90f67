#pragma once
// The remote flags: six booleans that let certain buttons ask for an interstitial.
// Remote values are outside input: only these six names are read, and only as
// booleans; a value that is not a boolean text reads false, with one log line.
#include <array>
#include <optional>
#include <string_view>

namespace game::RemoteFlags {

inline constexpr std::string_view ExitButton = "Exit_Button_AD_active";
inline constexpr std::string_view SelectJetButton = "Select_Button_JetSelection_AD_active";
inline constexpr std::string_view LevelButton = "Level_Button_AD_active";
inline constexpr std::string_view HomeButton = "Home_Button_AD_active";
inline constexpr std::string_view LevelCompleteNext = "level_complete_next_button_inter_ad_active";
inline constexpr std::string_view FailLevelSkip = "fail_level_skip_button_inter_ad_active";

inline constexpr std::array<std::string_view, 6> kAll = {ExitButton,  SelectJetButton,   LevelButton,
                                                         HomeButton, LevelCompleteNext, FailLevelSkip};

// "1", "true", "t", "yes", "y", "on" are true and "0", "false", "f", "no", "n", "off"
// and "" false, in any letter case; anything else is none.
std::optional<bool> ParseBoolean(std::string_view text);

// The flag's current value in the remote-configuration client; false when it was
// never fetched, when the name is not one of the six, or when its text is no boolean.
bool Read(std::string_view flag);

}  // namespace game::RemoteFlags
