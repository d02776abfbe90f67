#include "game/combat/PlayerDead.h"

#include "engine/core/World.h"
#include "game/combat/KillBookkeeping.h"
#include "game/level/EnemyLeft.h"
#include "game/level/GameManager.h"

namespace game {

// Runs before DamageManager destroys the jet, so the game-over flow starts while it is there.
void PlayerDead::OnDead(engine::Ref<engine::GameObject> killer) {
  GameManager* gm = engine::FindObjectOfType<GameManager>();
  if (EnemyLeft* left = EnemyLeft::instance.get())
    left->isComp = true;
  else
    SkippedCall("EnemyLeft");
  if (gm)
    gm->GameOver();
  else
    SkippedCall("GameManager");
}

}  // namespace game
