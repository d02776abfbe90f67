/*
 * Picks one clip at random from a list and plays it once at a world position.
 */
#include "game/combat/OneShot.h"

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"

namespace game {

void PlayOneOf(const std::vector<engine::AssetRef>& clips, const engine::Vector3& position) {
  // An empty list has no index to draw.
  if (clips.empty()) return;
  engine::Audio::PlayClipAtPoint(clips[engine::Random::Range(0, static_cast<int>(clips.size()))], position);
}

}  // namespace game
