#pragma once
// Scenes are loaded by these names.
#include <string_view>

namespace game::SceneNames {

inline constexpr std::string_view Boot = "Boot";  // our first scene: services that live for the whole run
inline constexpr std::string_view Loadding = "Loadding";
inline constexpr std::string_view VornalMainMenu = "VornalMainMenu";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view Loading = "Loading";  // nothing loads it
inline constexpr std::string_view VornalGamePlay = "VornalGamePlay";

}  // namespace game::SceneNames
