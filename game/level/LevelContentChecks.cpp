/*
 * Collects content errors for one object as readable strings, each starting with an object's path;
 * it reports and changes nothing in the scene. ValidateLevelContent runs four independent checks
 * over the object's own components. The level-group check goes further and searches the children
 * of the listed groups, using CountDestroyables to compare what a level holds with what its win
 * rule asks for.
 */
#include "game/level/LevelContentChecks.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/ai/EnemySpawner.h"
#include "game/combat/DamageManager.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/MoverMissile.h"
#include "game/combat/Target.h"
#include "game/combat/wallscollisionManger.h"
#include "game/core/Tags.h"
#include "game/level/EnemyLeft.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayAnimatins.h"
#include "game/level/ScoreScript.h"
#include "game/level/Timers.h"

namespace game {

namespace {

// With a physics step of 0.02 seconds a missile Speed of 4000 comes to 80 and is reported, while
// 6000 comes to 120 and passes. A shot at exactly kCruiseSpeed passes too.
void CheckShots(engine::GameObject& g, std::vector<std::string>& errors) {
  for (MoverBullet* b : g.GetComponents<MoverBullet>())
    if (b->Speed < kCruiseSpeed)
      errors.push_back(fmt::format("{}: MoverBullet.Speed: {} is slower than a cruising jet ({})", g.Path(), b->Speed,
                                   kCruiseSpeed));
  // The missile's speed counts per physics step, not per second.
  for (MoverMissile* m : g.GetComponents<MoverMissile>())
    if (float perSecond = m->Speed * engine::Time::fixedDeltaTime; perSecond < kCruiseSpeed)
      errors.push_back(fmt::format("{}: MoverMissile.Speed: {} per physics step flies {} units a second, slower than a "
                                   "cruising jet ({}); the speed counts per step",
                                   g.Path(), m->Speed, perSecond, kCruiseSpeed));
}

void CheckWalls(engine::GameObject& g, std::vector<std::string>& errors) {
  if (g.GetComponent<wallscollisionManger>() && g.CompareTag(Tags::Scene))
    errors.push_back(g.Path() + ": a wall tagged \"Scene\" costs a jet touching it 100 hit points; tag it otherwise");
}

// The 10 mirrors PlayAnimatins::kStages as a literal, so the two must change together; a shorter
// list ends the staged start early.
void CheckLists(engine::GameObject& g, std::vector<std::string>& errors) {
  for (PlayAnimatins* p : g.GetComponents<PlayAnimatins>())
    if (p->UI.size() < 10)
      errors.push_back(fmt::format("{}: PlayAnimatins.UI: {} entries, at least 10 expected", g.Path(), p->UI.size()));
  // Coins are still paid with an empty list; what is lost is the pop-up.
  for (ScoreScript* s : g.GetComponents<ScoreScript>())
    if (s->scoreobjects.empty()) errors.push_back(g.Path() + ": ScoreScript.scoreobjects: no pop-up to show a reward");
}

// One group standing for every level is a practice scene (the firing range), which
// runs no countdown; the combat scene's levels each have their own.
bool PracticeScene(const LevelManager& m) {
  // An empty list skips the loop, so front() is not called on it. It counts as practice, as does a
  // list with a single entry.
  for (auto& level : m.Levels)
    if (level.get() != m.Levels.front().get()) return false;
  return true;
}

void CheckLevelGroups(engine::GameObject& g, std::vector<std::string>& errors) {
  for (LevelManager* m : g.GetComponents<LevelManager>())
    for (std::size_t i = 0; i < m->Levels.size() && !PracticeScene(*m); ++i) {
      engine::GameObject* group = m->Levels[i].get();
      if (!group) continue;  // the level setup's own check names it
      auto rules = group->GetComponentsInChildren<EnemyLeft>(true);
      if (rules.empty()) errors.push_back(fmt::format("{}: level {} has no EnemyLeft: it can never be won", group->Path(), i + 1));
      if (group->GetComponentsInChildren<Timers>(true).empty())
        errors.push_back(fmt::format("{}: level {} has no Timers: its countdown never runs", group->Path(), i + 1));
      Destroyables d = CountDestroyables(*group);
      // With 8 placed and no endless spawner, a rule asking for 9 is reported and one asking for 8
      // is not. An endless spawner lifts the limit, because the placed count then says nothing
      // about the final supply.
      for (EnemyLeft* rule : rules)
        if (!d.endless && rule->enterTotalEnimes > d.placed)
          errors.push_back(fmt::format("{}: EnemyLeft.enterTotalEnimes: {}, but the level holds {} enemies and targets "
                                       "and no spawner sends more",
                                       rule->gameObject().Path(), rule->enterTotalEnimes, d.placed));
    }
}

}  // namespace

// The tally is of components, with those marked as the player's left out, since destroying the
// player does not help to win.
Destroyables CountDestroyables(engine::GameObject& group) {
  Destroyables d;
  for (DamageManager* hp : group.GetComponentsInChildren<DamageManager>(true))
    if (!hp->isPlayer) ++d.placed;
  for (Target* t : group.GetComponentsInChildren<Target>(true))
    if (!t->IsPlayer) ++d.placed;
  // A spawner counts as endless only if it is enabled, has something to send and has a positive
  // enemyCount.
  for (EnemySpawner* s : group.GetComponentsInChildren<EnemySpawner>(true))
    if (s->Enabled && !s->Objectman.empty() && s->enemyCount > 0) d.endless = true;
  return d;
}

void ValidateLevelContent(engine::GameObject& g, std::vector<std::string>& errors) {
  CheckShots(g, errors);
  CheckWalls(g, errors);
  CheckLists(g, errors);
  CheckLevelGroups(g, errors);
}

}  // namespace game
