#pragma once
// Every settings key the game reads or writes, spelt exactly as stored.
#include <array>
#include <string>
#include <string_view>

namespace game::Keys {

// Progress and the Preferences record.
inline constexpr std::string_view Level = "level";
inline constexpr std::string_view LevelUnlock = "levelUnlock";
inline constexpr std::string_view Score = "score";  // coins
inline constexpr std::string_view RateUs = "rateUs";
inline constexpr std::string_view Control = "control";
inline constexpr std::string_view SwordSelected = "swordSelected";
inline constexpr std::string_view Sword1Unlock = "sword1Unlock";
inline constexpr std::string_view Sword2Unlock = "sword2Unlock";

// Currencies and ammunition.
inline constexpr std::string_view Diamond = "diamond";
inline constexpr std::string_view Bullets = "Bullets";
inline constexpr std::string_view Missiles = "Missiles";

// Jets.
inline constexpr std::string_view SelectedJet = "SelectedJet";
inline constexpr std::string_view CurrentPlayer = "currentPlayer";

// Ammunition flags.
inline constexpr std::string_view MiniGunaxzeronow = "MiniGunaxzeronow";
inline constexpr std::string_view Ammomaxzeronow = "ammomaxzeronow";
inline constexpr std::string_view Showshowandar1 = "showshowandar1";
inline constexpr std::string_view Showshowandar = "showshowandar";

// Reward buttons already used.
inline constexpr std::string_view WatchaddCoin = "WatchaddCoin";
inline constexpr std::string_view GiveBullets = "GiveBullets";
inline constexpr std::string_view GiveDiamond = "GiveDiamond";
inline constexpr std::string_view TransferMissiles = "TransferMissiles";

// Start-up, adverts, settings (floats: VolumnValue, MusiceValue, slider, MinimapCameraHeight).
inline constexpr std::string_view PrivacyPanel = "privacyPanel";
inline constexpr std::string_view Banner = "banner";
inline constexpr std::string_view VolumnValue = "VolumnValue";
inline constexpr std::string_view MusiceValue = "MusiceValue";
inline constexpr std::string_view Slider = "slider";
inline constexpr std::string_view MinimapCameraHeight = "MinimapCameraHeight";

// The settings panel's own keys (none of the above changes meaning): volumes of the
// music and effects groups (floats 0..1), pitch inverted and fullscreen (ints 0/1), and
// the device reading that counts as level for tilt steering (floats, all three or none).
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view InvertPitch = "InvertPitch";
inline constexpr std::string_view Fullscreen = "Fullscreen";
inline constexpr std::string_view TiltLevelX = "TiltLevelX";
inline constexpr std::string_view TiltLevelY = "TiltLevelY";
inline constexpr std::string_view TiltLevelZ = "TiltLevelZ";

// "level10" ... "level16", "level18" ... "level24": the band keys. Levels 1-9 and 17 have none.
bool HasLevelKey(int level);
std::string LevelKey(int level);

// "JetUnlocked0" ... "JetUnlocked4".
inline constexpr int JetCount = 5;
std::string JetUnlockedKey(int jet);

// The on-screen controls of the layout editor, numbered from 1 in this order.
inline constexpr std::array<std::string_view, 11> ControlNames = {
    "Fire", "Zoom", "GunChange", "GunPickup", "GunDrop", "Jump", "Movement", "Reload", "Run", "Crouch", "Gernade"};
// "Customized1" ... "Customized11" (text; only "true" counts).
std::string CustomizedKey(int control);
// The control's name followed by 'X', 'Y' or 'Z', e.g. "GernadeX" (float).
std::string ControlPositionKey(int control, char axis);

}  // namespace game::Keys
