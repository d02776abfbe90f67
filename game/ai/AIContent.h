#pragma once
// Content check for the enemy side: pilots, gunners and their weapons hunt the
// player, spawners have something to spawn, and pilots have a battle centre to
// come back to.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

void ValidateEnemies(engine::GameObject& g, std::vector<std::string>& errors);

}  // namespace game
