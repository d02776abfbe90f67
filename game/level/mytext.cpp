/*
 * Reads the stored total again every frame, so the label follows a change unprompted; a missing
 * key shows 0.
 */
#include "game/level/mytext.h"

#include <string>

#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"

namespace game {

void mytext::Update() {
  if (auto* label = GetComponent<engine::Text>())
    label->SetText(std::to_string(engine::SettingsStore::Get().GetInt(Keys::Score, 0)));
}

}  // namespace game
