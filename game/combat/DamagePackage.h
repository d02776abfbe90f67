#pragma once
// What an "ApplyDamage" message carries: how much, and who caused it.
#include "engine/core/Object.h"

namespace game {

struct DamagePackage {
  int Damage = 0;
  engine::Ref<engine::GameObject> Owner;  // the shooter's root object, or what a jet crashed into
};

}  // namespace game
