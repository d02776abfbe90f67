/*
 * Tests the key once, in Start, so a mark set later does not hide the button by itself.
 */
#include "game/economy/RemoveRewardBtn.h"

#include "engine/prefs/SettingsStore.h"

namespace game {

void RemoveRewardBtn::Describe(engine::Describer& d) { d.Field("stringName", stringName); }

void RemoveRewardBtn::Start() {
  gameObject().SetActive(engine::SettingsStore::Get().GetInt(stringName, 0) != 1);
}

}  // namespace game
