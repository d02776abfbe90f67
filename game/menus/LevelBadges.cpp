#include "game/menus/LevelBadges.h"

#include <algorithm>

#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MissionUI.h"

namespace game {

void LevelBadges::Describe(engine::Describer& d) {
  d.Field("selection", selection);
  d.Field("stars", stars);
  d.Field("hints", hints);
  d.Field("names", names);
  d.Field("briefings", briefings);
  d.Field("starOn", starOn);
  d.Field("starOff", starOff);
}

int LevelBadges::StoredStars(int level) {
  int n = engine::SettingsStore::Get().GetInt("stars" + std::to_string(level), 0);
  return std::clamp(n, 0, kMaxStars);
}

// Every locked level opens by clearing the one before it: in the first band that raises
// the sequence, in the later two Next writes the level's band key.
std::string LevelBadges::LockedHint(int level) { return "Clear level " + std::to_string(level - 1); }

std::string LevelBadges::NameOf(const std::string& briefing) {
  std::size_t end = briefing.find('\n');
  return end == std::string::npos ? std::string() : briefing.substr(0, end);
}

void LevelBadges::Start() {
  if (!briefings) return;
  for (std::size_t i = 0; i < names.size() && i < briefings->missions.size(); ++i)
    if (names[i]) names[i]->text = NameOf(briefings->missions[i]);
}

// Locks can open during the visit (an advert's unlock), so this follows the buttons.
void LevelBadges::Update() {
  if (!selection) return;
  for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
    std::size_t i = static_cast<std::size_t>(level - 1);
    bool open = selection->IsOpen(level);
    if (i < hints.size() && hints[i]) {
      hints[i]->gameObject().SetActive(!open);
      if (!open) hints[i]->text = LockedHint(level);
    }
    if (i >= stars.size() || !stars[i]) continue;
    stars[i]->SetActive(open);
    if (!open) continue;
    int won = StoredStars(level);
    engine::Transform& row = stars[i]->transform();
    for (int s = 0; s < kMaxStars && s < row.childCount(); ++s)
      if (auto* image = row.GetChild(s)->gameObject().GetComponent<engine::Image>()) {
        const engine::AssetRef& picture = s < won ? starOn : starOff;
        if (image->sprite.path != picture.path) image->sprite = picture;
      }
  }
}

}  // namespace game
