// The content check for the enemy side, on small scenes written here.
#include "game/ai/AIContent.h"

#include "AIFixture.h"
#include "engine/core/Content.h"

namespace {

// Nothing is added to Fight; its SetUp registers the audio components, without which the templates
// loaded in the second test would meet engine sounds of an unregistered type.
class AIContentTest : public aitest::Fight {};

// Scenes are loaded as text through Content::LoadSceneText, so the check runs as part of loading.
// The two gun scenes leave one TargetTag out, and the expected message shows the default that then
// counts: ["Enemy"], which an enemy must override.
TEST_F(AIContentTest, RefusesEnemiesNotAimedAtThePlayerEmptySpawnersAndPilotsWithoutACentre) {
  // The text in says starts with the path of the faulty object, then its component and mostly the
  // field, so a scene refused for some other reason does not pass. In the hidden levels case the
  // centre in Level01 does not serve the jet in Level02, and the message names the jet's own
  // group.
  struct Case {
    const char* scene;
    const char* says;
  } cases[] = {
      {R"({"objects": [{"name": "Level", "children": [{"name": "Centre", "components": [{"type": "BattleCenter"}]},
          {"name": "Jet", "components": [{"type": "FlightSystem"}, {"type": "AIController", "fields": {"TargetTag": ["Enemy"]}}]}]}]})",
       "/Level/Jet: AIController.TargetTag: must be [\"Player\"], is [\"Enemy\"]"},
      {R"({"objects": [{"name": "Gun", "components": [{"type": "AILook"}, {"type": "WeaponController", "fields": {"TargetTag": ["Player"]}}]}]})",
       "/Gun: AILook.TargetTag: must be [\"Player\"], is [\"Enemy\"]"},
      {R"({"objects": [{"name": "Gun", "components": [{"type": "AILook", "fields": {"TargetTag": ["Player"]}}, {"type": "WeaponController"}]}]})",
       "/Gun: WeaponController.TargetTag: must be [\"Player\"], is [\"Enemy\"]"},
      {R"({"objects": [{"name": "Jet", "components": [{"type": "AIController", "fields": {"TargetTag": ["Player"]}},
          {"type": "WeaponController", "fields": {"TargetTag": ["Player"]}}], "children": [{"name": "Gun", "components": [
          {"type": "WeaponLauncher"}]}]}]})",
       "/Jet/Gun: WeaponLauncher.Owner: must name the enemy it is mounted on"},
      {R"({"objects": [{"name": "Spawn", "components": [{"type": "EnemySpawner", "fields": {"Objectman": []}}]}]})",
       "/Spawn: EnemySpawner.Objectman: lists no template to spawn"},
      // A hidden level group is one piece: its pilots need a centre inside it.
      {R"({"objects": [{"name": "Levels", "children": [
          {"name": "Level01", "active": false, "children": [{"name": "Centre", "components": [{"type": "BattleCenter"}]}]},
          {"name": "Level02", "active": false, "children": [{"name": "Jet", "components": [{"type": "AIController", "fields": {"TargetTag": ["Player"]}}]}]}]}]})",
       "/Levels/Level02/Jet: AIController: no BattleCenter in /Levels/Level02"},
      {R"({"objects": [{"name": "Level", "children": [{"name": "Spawn", "components": [{"type": "EnemySpawner",
          "fields": {"Objectman": ["EnemyInterceptor"]}}]}]}]})",
       "/Level/Spawn: EnemySpawner: no BattleCenter in /Level"},
      {R"({"objects": [{"name": "Level", "children": [{"name": "Centre", "components": [{"type": "BattleCenter"}]},
          {"name": "Jet", "components": [{"type": "AIController", "fields": {"TargetTag": ["Player"], "AIstate": "Chasing"}}]}]}]})",
       "/Level/Jet: AIController.AIstate: \"Chasing\" is not Idle, Patrol, Attacking or TurnPosition"},
  };
  // ADD_FAILURE does not leave the loop, so one scene wrongly accepted still lets the later ones
  // be tried.
  for (const Case& c : cases) {
    try {
      engine::Content::LoadSceneText(c.scene, "check.json");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const engine::ContentError& e) {
      // A substring match: the message may carry more around the expected text.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// The centre sits inside the same hidden group as the pilot and the spawner, which meets the rule
// the first test breaks. The templates are placed without overrides, so their own fields must pass
// the check.
TEST_F(AIContentTest, AcceptsAPilotWithItsCentreAndTheShippedEnemyTemplates) {
  EXPECT_NO_THROW(engine::Content::LoadSceneText(
      R"({"objects": [{"name": "Level", "active": false, "children": [
          {"name": "Centre", "components": [{"type": "BattleCenter"}]},
          {"name": "Jet", "components": [{"type": "AIController", "fields": {"TargetTag": ["Player"], "AIstate": "Idle"}}]},
          {"name": "Spawn", "components": [{"type": "EnemySpawner", "fields": {"Objectman": ["EnemyInterceptor", "EnemyAce"]}}]},
          {"template": "GroundGun"}, {"template": "SamSite"}, {"template": "EnemyHeavy"}]}]})",
      "check.json"));
}

}  // namespace
