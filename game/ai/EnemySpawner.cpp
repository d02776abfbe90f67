/*
 * Tops up a tagged group one copy at a time. Start draws the first template and starts the clock;
 * Update spawns only when enabled, below enemyCount, past the interval and holding a valid index.
 * Each attempt then draws the template for the next one.
 */
#include "game/ai/EnemySpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

void EnemySpawner::Describe(engine::Describer& d) {
  d.Field("Enabled", Enabled);
  d.Field("Objectman", Objectman);
  d.Field("timeSpawn", timeSpawn);
  d.Field("enemyCount", enemyCount);
  d.Field("radius", radius);
  d.Field("Tag", Tag);
  d.Field("timetemp", timetemp);
  d.Field("indexSpawn", indexSpawn);
}

void EnemySpawner::Start() {
  indexSpawn = engine::Random::Range(0, static_cast<int>(Objectman.size()));
  timetemp = static_cast<float>(engine::Time::time());
}

void EnemySpawner::Update() {
  if (!Enabled) return;
  // Counts every object found under the tag, not just this spawner's copies, so spawners with the
  // same Tag share the limit.
  if (static_cast<int>(engine::FindGameObjectsWithTag(Tag).size()) >= enemyCount) return;
  const float now = static_cast<float>(engine::Time::time());
  // The clock keeps running while the group is full: with timeSpawn 3 and a last spawn at 10, a
  // loss at 20 is replaced at once.
  if (now <= timetemp + timeSpawn) return;
  // Nothing to copy: say so once and spawn nothing, rather than reach past the list.
  if (indexSpawn < 0 || indexSpawn >= static_cast<int>(Objectman.size())) {
    NothingToSpawn();
    return;
  }
  // Set before copying, so a failed copy also waits a full interval before the next try.
  timetemp = now;
  // The upper bound is excluded, so a radius of 10 gives whole offsets from -10 to 9; the height
  // stays the spawner's own.
  const engine::Vector3 offset{static_cast<float>(engine::Random::Range(-radius, radius)), 0.0f,
                               static_cast<float>(engine::Random::Range(-radius, radius))};
  engine::GameObject* copy = engine::Instantiate(Objectman[indexSpawn], transform().position() + offset,
                                                 engine::Quaternion::identity());
  if (copy)
    copy->SetTag(Tag);
  else
    NothingToSpawn();
  indexSpawn = engine::Random::Range(0, static_cast<int>(Objectman.size()));
}

}  // namespace game

namespace game {

// Update can come here every frame; keying the warning by path gives each spawner's path one line
// of its own.
void EnemySpawner::NothingToSpawn() const {
  const std::string path = gameObject().Path();
  engine::Log::WarnOnce("EnemySpawner " + path, path + ": EnemySpawner: Objectman has no template to spawn");
}

}  // namespace game
