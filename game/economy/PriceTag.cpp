/*
 * Compares the stored coins with the price on every late update, so a purchase elsewhere changes
 * the button without any notification.
 */
#include "game/economy/PriceTag.h"

#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/core/Keys.h"

namespace game {

void PriceTag::Describe(engine::Describer& d) { d.Field("price", price); }

// Checks at once instead of waiting for the next late update.
void PriceTag::OnEnable() { LateUpdate(); }

void PriceTag::LateUpdate() {
  if (auto* button = GetComponent<engine::Button>())
    button->interactable = engine::SettingsStore::Get().GetInt(Keys::Score, 0) >= price;
}

}  // namespace game
