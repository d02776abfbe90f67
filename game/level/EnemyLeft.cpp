/*
 * Start loads the counter with the authored total, other code lowers it, and Update watches for
 * zero. At zero it starts a routine that waits and then asks GameManager for the win, which
 * ignores repeated requests.
 */
#include "game/level/EnemyLeft.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"

namespace game {

engine::Ref<EnemyLeft> EnemyLeft::instance;

void EnemyLeft::Describe(engine::Describer& d) {
  d.Field("enemiesLeft", enemiesLeft);
  d.Field("killedAllEnemies", killedAllEnemies);
  d.Field("enemies", enemies);
  d.Field("enterTotalEnimes", enterTotalEnimes);
  d.Field("finalEnemyShowText", finalEnemyShowText);
  d.Field("myenemiesleft", myenemiesleft);
  d.Field("isComp", isComp);
}

// The latest counter to awake replaces any earlier one.
void EnemyLeft::Awake() { instance = this; }

void EnemyLeft::Start() { myenemiesleft = enterTotalEnimes; }

// Runs every frame the counter is at 0, so several completions may be waiting;
// the level flow acts on the first only.
void EnemyLeft::Update() {
  // Counts list entries, including those whose object is gone; the win test uses myenemiesleft
  // instead.
  enemiesLeft = static_cast<int>(enemies.size());
  if (myenemiesleft == 0) {
    isComp = true;
    StartCoroutine(LevellCom(), "LevellCom");
  }
  // Clamped after the test, so a counter at -1 becomes 0 now and starts the completion next frame.
  if (myenemiesleft <= 0) myenemiesleft = 0;
  if (finalEnemyShowText)
    finalEnemyShowText->SetText(std::to_string(myenemiesleft));
  else
    engine::Log::WarnOnce("EnemyLeft.finalEnemyShowText", fmt::format("{}: EnemyLeft.finalEnemyShowText is not set; the count is not shown", gameObject().Path()));
}

engine::Routine EnemyLeft::LevellCom() {
  co_await engine::WaitForSeconds(3.0f);
  // Looked up after the wait, because the manager may have gone meanwhile.
  if (GameManager::instance)
    GameManager::instance->LevelComplete();
  else
    engine::Log::Warn("EnemyLeft: no live GameManager; the level is not completed");
}

void EnemyLeft::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (EnemyLeft* e : g.GetComponents<EnemyLeft>())
    if (!e->finalEnemyShowText) errors.push_back(fmt::format("{}: EnemyLeft.finalEnemyShowText: not set", g.Path()));
}

}  // namespace game
