#include "game/combat/Ammunition.h"

#include <algorithm>

#include "engine/prefs/SettingsStore.h"
#include "game/core/Keys.h"

namespace game {

std::string_view AmmoCountKey(AmmoKind kind) { return kind == AmmoKind::Bullets ? Keys::Bullets : Keys::Missiles; }

std::string_view AmmoExhaustedKey(AmmoKind kind) {
  return kind == AmmoKind::Bullets ? Keys::MiniGunaxzeronow : Keys::Ammomaxzeronow;
}

int StoredAmmunition(AmmoKind kind) { return engine::SettingsStore::Get().GetInt(AmmoCountKey(kind), 0); }

int GrantAmmunition(AmmoKind kind, int amount) {
  auto& store = engine::SettingsStore::Get();
  int stored = StoredAmmunition(kind);
  if (amount <= 0) return stored;
  int total = std::max(stored, 0) + amount;
  store.SetInt(AmmoCountKey(kind), total);
  store.SetInt(AmmoExhaustedKey(kind), 0);
  return total;
}

}  // namespace game
