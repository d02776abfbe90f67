/*
 * Keeps a text label in step with one integer setting by polling: enabling it redraws
 * unconditionally, and each late update reads the setting again but rewrites the text only when
 * the number has changed.
 */
#include "game/economy/WalletLabel.h"

#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"

namespace game {

void WalletLabel::Describe(engine::Describer& d) {
  d.Field("key", key);
  d.Field("prefix", prefix);
  d.Field("suffix", suffix);
}

void WalletLabel::OnEnable() { Refresh(true); }

void WalletLabel::LateUpdate() { Refresh(false); }

void WalletLabel::Refresh(bool force) {
  int value = engine::SettingsStore::Get().GetInt(key, 0);
  if (!force && hasShown_ && value == shown_) return;
  auto* label = GetComponent<engine::Text>();
  // Leaving before shown_ is recorded means a later frame tries again.
  if (!label) return;
  label->SetText(prefix + Grouped(value) + suffix);
  shown_ = value;
  hasShown_ = true;
}

std::string WalletLabel::Grouped(int value) {
  std::string digits = std::to_string(value < 0 ? 0 : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one at i = 1
    // (6 left) and i = 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void WalletLabel::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (WalletLabel* w : g.GetComponents<WalletLabel>()) {
    if (w->key.empty()) errors.push_back(g.Path() + ": WalletLabel.key: names no settings key");
    if (!g.GetComponent<engine::Text>()) errors.push_back(g.Path() + ": WalletLabel: needs a Text on its object");
  }
}

}  // namespace game
