/*
 * The first object to awaken is kept and sets created; any later one sees the flag and destroys
 * itself.
 */
#include "game/menus/DontDestroyOnLoad.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

bool DontDestroyOnLoad::created = false;

void DontDestroyOnLoad::Awake() {
  engine::Log::Info("Dont destroy : " + gameObject().name());
  if (created) {
    engine::Destroy(&gameObject());
    return;
  }
  // The engine:: prefix is needed, as the bare name means this class here.
  engine::DontDestroyOnLoad(&gameObject());
  created = true;
}

}  // namespace game
