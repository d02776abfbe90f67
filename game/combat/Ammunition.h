#pragma once
// The player's stored ammunition ("Bullets", "Missiles") and the flags that remember a
// reserve ran dry. Everything that gives the player ammunition (rewards, purchases,
// exchanges) goes through GrantAmmunition, so what was earned or paid for can be fired.
#include <string_view>

namespace game {

enum class AmmoKind { Bullets, Missiles };

// Adds `amount` to the stored count (a stored negative counts as 0) and lifts that
// kind's exhausted hold; the player's launchers pick it up on their next frame.
// Returns the new stored count. A grant of 0 or less changes nothing.
int GrantAmmunition(AmmoKind kind, int amount);

// The stored count, as the launchers read it.
int StoredAmmunition(AmmoKind kind);

// The settings keys of one kind: the stored count and its exhausted flag.
std::string_view AmmoCountKey(AmmoKind kind);
std::string_view AmmoExhaustedKey(AmmoKind kind);

}  // namespace game
