#include "game/ai/AIContent.h"

#include "engine/core/Object.h"
#include "game/ai/AIController.h"
#include "game/ai/AILook.h"
#include "game/ai/BattleCenter.h"
#include "game/ai/EnemySpawner.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "game/core/Tags.h"

namespace game {

namespace {

std::string Quoted(const std::vector<std::string>& tags) {
  std::string out = "[";
  for (std::size_t i = 0; i < tags.size(); ++i) out += (i ? ", \"" : "\"") + tags[i] + "\"";
  return out + "]";
}

// The default "Enemy" would turn the enemy side on itself.
void RequirePlayerTag(const engine::GameObject& g, const char* type, const std::vector<std::string>& tags,
                      std::vector<std::string>& errors) {
  if (tags.size() == 1 && tags[0] == Tags::Player) return;
  errors.push_back(g.Path() + ": " + type + ".TargetTag: must be [\"Player\"], is " + Quoted(tags));
}

// What is switched on as one piece with this object: the nearest ancestor authored
// hidden (a level's group), else the topmost one. Null for an object with no parent
// (a template, whose copies find the centre of the level they are spawned in).
const engine::GameObject* GroupOf(const engine::GameObject& g) {
  const engine::GameObject* group = g.parent();
  if (!group) return nullptr;
  while (group->activeSelf() && group->parent()) group = group->parent();
  return group;
}

bool HoldsBattleCenter(const engine::GameObject& group) {
  return group.GetComponentInChildren<BattleCenter>(true) != nullptr;
}

bool FliesPilots(const EnemySpawner& spawner) {
  for (const engine::TemplateRef& t : spawner.Objectman)
    if (t && t.prototype->GetComponentInChildren<AIController>(true)) return true;
  return false;
}

void RequireBattleCenter(const engine::GameObject& g, const char* who, std::vector<std::string>& errors) {
  const engine::GameObject* group = GroupOf(g);
  if (!group || HoldsBattleCenter(*group)) return;
  errors.push_back(g.Path() + ": " + who + ": no BattleCenter in " + group->Path() +
                   " for its pilots to come back to (and to set their floor)");
}

}  // namespace

void ValidateEnemies(engine::GameObject& g, std::vector<std::string>& errors) {
  for (AIController* pilot : g.GetComponents<AIController>()) {
    RequirePlayerTag(g, "AIController", pilot->TargetTag, errors);
    if (!pilot->badState().empty())
      errors.push_back(g.Path() + ": AIController.AIstate: \"" + pilot->badState() +
                       "\" is not Idle, Patrol, Attacking or TurnPosition");
    if (!pilot->CenterOfBattle) RequireBattleCenter(g, "AIController", errors);
  }
  for (AILook* gunner : g.GetComponents<AILook>()) RequirePlayerTag(g, "AILook", gunner->TargetTag, errors);
  if (g.GetComponent<AIController>() || g.GetComponent<AILook>()) {
    // The weapons a pilot or gunner fires hand their tags to the launchers' locks.
    for (WeaponController* weapons : g.GetComponents<WeaponController>())
      RequirePlayerTag(g, "WeaponController", weapons->TargetTag, errors);
    // Left empty, a launcher's owner becomes the root of its hierarchy: once placed in a
    // level, the whole group, so its shots would hit their own jet and credit nobody.
    for (WeaponLauncher* launcher : g.GetComponentsInChildren<WeaponLauncher>(true))
      if (!launcher->Owner)
        errors.push_back(launcher->gameObject().Path() + ": WeaponLauncher.Owner: must name the enemy it is mounted on");
  }
  for (EnemySpawner* spawner : g.GetComponents<EnemySpawner>()) {
    if (spawner->Objectman.empty()) errors.push_back(g.Path() + ": EnemySpawner.Objectman: lists no template to spawn");
    if (FliesPilots(*spawner)) RequireBattleCenter(g, "EnemySpawner", errors);
  }
}

}  // namespace game
