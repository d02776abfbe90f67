/*
 * Switches off the marker's own mesh when play starts; a marker without a renderer is left alone.
 */
#include "game/ai/Spawner.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void Spawner::Start() {
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

}  // namespace game
