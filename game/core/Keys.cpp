/*
 * Builds numbered and per-control settings keys from a fixed stem and a checked argument; the
 * checks are asserts, so they vanish when NDEBUG is defined.
 */
#include "game/core/Keys.h"

#include <cassert>

namespace game::Keys {

bool HasLevelKey(int level) { return (level >= 10 && level <= 16) || (level >= 18 && level <= 24); }

std::string LevelKey(int level) {
  assert(HasLevelKey(level));
  return std::string(Level) + std::to_string(level);
}

std::string JetUnlockedKey(int jet) {
  assert(jet >= 0 && jet < JetCount);
  return "JetUnlocked" + std::to_string(jet);
}

std::string CustomizedKey(int control) {
  assert(control >= 1 && control <= static_cast<int>(ControlNames.size()));
  return "Customized" + std::to_string(control);
}

std::string ControlPositionKey(int control, char axis) {
  assert(control >= 1 && control <= static_cast<int>(ControlNames.size()));
  assert(axis == 'X' || axis == 'Y' || axis == 'Z');
  // Controls count from 1 but the array from 0: control 11 with 'X' reads ControlNames[10] and
  // gives "GernadeX".
  return std::string(ControlNames[control - 1]) + axis;
}

}  // namespace game::Keys
