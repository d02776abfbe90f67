/*
 * Keeps a count and an exhausted flag for each ammunition kind in the settings store, under keys
 * chosen by kind. A grant writes both, so new rounds never sit behind a flag left from running
 * dry.
 */
#include "game/combat/Ammunition.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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
  // Added in the wider type so the sum is capped, not overflowed: 2147483647 plus 10 stays
  // 2147483647.
  long long sum = static_cast<long long>(std::max(stored, 0)) + amount;
  int total = static_cast<int>(std::min<long long>(sum, std::numeric_limits<std::int32_t>::max()));
  store.SetInt(AmmoCountKey(kind), total);
  store.SetInt(AmmoExhaustedKey(kind), 0);
  return total;
}

}  // namespace game
