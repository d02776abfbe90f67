#pragma once
// Content traps of the combat scene that no single component can see: shots slower
// than the jets they chase, walls that hurt like scenery, lists too short for what
// reads them, level groups without their rules, and wins that cannot be reached.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// A jet cruises at twice the flight model's base speed of 50.
inline constexpr float kCruiseSpeed = 100.0f;

void ValidateLevelContent(engine::GameObject& g, std::vector<std::string>& errors);

// What a level group offers to destroy: placed enemies and targets, and whether a
// spawner can always send more.
struct Destroyables {
  int placed = 0;
  bool endless = false;
};
Destroyables CountDestroyables(engine::GameObject& group);

}  // namespace game
