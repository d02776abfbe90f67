/*
 * Waits six seconds in a coroutine begun at Start, then loads the scene named by
 * SceneNames::Loadding.
 */
#include "game/menus/LoadLevel.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/core/SceneNames.h"

namespace game {

void LoadLevel::Start() { StartCoroutine(Delay(), "Delay"); }

engine::Routine LoadLevel::Delay() {
  co_await engine::WaitForSeconds(kDelay);
  engine::SceneManager::LoadScene(std::string(SceneNames::Loadding));
}

}  // namespace game
