/*
 * Carries out the level's side of a kill through the live instances of ScoreScript, EnemyLeft and
 * Statistics. Each one is looked up separately, so a missing one costs a log line and the
 * remaining steps still run.
 */
#include "game/combat/KillBookkeeping.h"

#include "engine/core/Log.h"
#include "game/hud/MinimapMarker.h"
#include "game/level/EnemyLeft.h"
#include "game/level/ScoreScript.h"
#include "game/level/Statistics.h"

namespace game {

void SkippedCall(const char* what) { engine::Log::Infof("no live {}: its part of this death is skipped", what); }

void PayForKill() {
  if (ScoreScript* score = ScoreScript::instance.get())
    score->NewRandomObject();
  else
    SkippedCall("ScoreScript");
}

void CountKill(engine::GameObject& dead) {
  if (EnemyLeft* left = EnemyLeft::instance.get())
    left->myenemiesleft -= 1;
  else
    SkippedCall("EnemyLeft");
  // Not having a marker is normal, so that case is not logged.
  if (auto* marker = dead.GetComponent<MinimapMarker>()) marker->RemoveMarker();
  if (Statistics* stats = Statistics::instance.get())
    stats->killingEnemies();
  else
    SkippedCall("Statistics");
}

}  // namespace game
