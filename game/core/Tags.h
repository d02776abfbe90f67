#pragma once
// Tags on scene objects, used to find and classify them.
#include <string_view>

namespace game::Tags {

inline constexpr std::string_view Player = "Player";      // the player's jet
inline constexpr std::string_view Enemy = "Enemy";        // default target of weapons, gunners, spawners
inline constexpr std::string_view Bullet = "Bullet";      // projectiles that destroy ground targets
inline constexpr std::string_view Particle = "Particle";  // ignored by damage dealers
inline constexpr std::string_view Targets = "Targets";    // hits are only logged
inline constexpr std::string_view Scene = "Scene";        // scenery that damages a jet on contact
inline constexpr std::string_view Airport = "Airport";    // runways, never damaging
inline constexpr std::string_view ADS = "ADS";            // the menu object behind the banner
inline constexpr std::string_view MainCamera = "MainCamera";

}  // namespace game::Tags
