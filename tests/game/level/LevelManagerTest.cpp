/*
 * Builds a small combat scene in memory and checks what the level setup makes of the stored level
 * and jet: which environment, sky, reload group, level content and jet end up live. Tests that
 * depend on settings write them first and then call Build, because the setup reads the store while
 * Build runs. Tests that loop over cases clear the world and the fixture's lists between rounds.
 * The last test builds nothing: it hands scene text to the content loader and reads the error
 * thrown.
 */
#include "game/level/LevelManager.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/render/Camera.h"
#include "game/core/DeveloperTools.h"
#include "game/core/Preferences.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/FlightView.h"
#include "tests/game/flight/FlightFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::SettingsStore;
using engine::Vector3;
using game::LevelManager;

// The combat scene in small: three environments, the reload group, two jets, the
// rig, 24 spawns and 24 level groups, all as the scene authors them.
class LevelManagerTest : public flighttest::World {
 protected:
  // Wires the manager's references completely before anything enters the world, so its setup finds
  // filled lists. Jets and levels are appended to, so a second call in one test needs them emptied
  // first; otherwise index 0 would still be a jet of the cleared world.
  void Build(bool testLevel = false, int testLevelNum = 1) {
    GameObject* root = Make("Setup");
    manager = root->AddComponent<LevelManager>();
    manager->respawnPlayer = true;
    manager->testLevel = testLevel;
    manager->testLevelNum = testLevelNum;
    manager->skybox1 = engine::AssetRef("sky", "skies/VornalArctic.json");
    manager->skybox2 = engine::AssetRef("sky", "skies/VornalDesertDusk.json");
    manager->skybox3 = engine::AssetRef("sky", "skies/VornalMeadow.json");
    auto group = [&](const std::string& name, bool active) {
      GameObject* g = Make(name, root);
      g->SetActive(active);
      return g;
    };
    // The environments start hidden, so one found active later was switched on by the setup. The
    // list counts from 0: env[2] is Environment3.
    env = {group("Environment1", false), group("Environment2", false), group("Environment3", false)};
    manager->Environment1 = env[0];
    manager->Environment2 = env[1];
    manager->Environment3 = env[2];
    manager->Reload = reload = group("Reload", false);
    manager->MissilePlayerThings = missile = group("MissilePlayerThings", false);
    // Two jets only, so that stored jet numbers such as 5 have no entry. With gravity off, the
    // simulated frame moves the jet by its own flight alone.
    for (int i = 0; i < 2; ++i) {
      GameObject* jet = group("Jet" + std::to_string(i), false);
      jet->AddComponent<engine::Rigidbody>()->useGravity = false;
      jet->AddComponent<game::FlightSystem>();
      jets.push_back(jet);
      manager->PlayerJets.push_back(jet);
    }
    manager->Player = jets[0];
    // Each level gets its own place and heading: level 9 spawns at x = 900, turned by 90.
    // Neighbours lie 100 units apart, far more than the 2 units the tests allow, so a wrong spawn
    // cannot pass.
    for (int level = 1; level <= 24; ++level) {
      GameObject* spawn = group("Spawn" + std::to_string(level), true);
      spawn->transform().SetPosition({level * 100.0f, 200, 0});
      spawn->transform().SetRotation(Quaternion::Euler(0, level * 10.0f, 0));
      manager->playerSpawns.push_back(spawn);
      GameObject* content = group("Level" + std::to_string(level), false);
      levels.push_back(content);
      manager->Levels.push_back(content);
    }
    rig = Make("Rig");
    rig->AddComponent<engine::Camera>();
    view = rig->AddComponent<game::FlightView>();
    // The rig comes first in the scene: the level setup must still start before it.
    Enter(rig);
    Enter(root);
    // One frame is enough for the setup to finish; further frames would carry the jet away from
    // the spawn the tests compare it with.
    Frames(1);
  }

  LevelManager* manager = nullptr;
  // Plain pointers to objects of the current world. They mean nothing after World::Clear, so the
  // lists are emptied along with it.
  std::vector<GameObject*> env, jets, levels;
  GameObject* reload = nullptr;
  GameObject* missile = nullptr;
  GameObject* rig = nullptr;
  game::FlightView* view = nullptr;
};

// One row of the band table. Levels 1 to 8 use environment 3, 9 to 16 use 2, and 17 to 24 use 1;
// the reload group joins from level 9 on.
struct BandCase {
  int level;
  int environment;  // 1, 2 or 3
  const char* sky;
  bool reload;
};

// Tries the first and last level of each band, where an error of one would show: 8 must still be
// without the reload group, 9 must have it.
TEST_F(LevelManagerTest, BandTableChoosesEnvironmentSkyReloadAndTheLevelsOwnContent) {
  const BandCase cases[] = {
      {1, 3, "skies/VornalMeadow.json", false},     {8, 3, "skies/VornalMeadow.json", false},
      {9, 2, "skies/VornalDesertDusk.json", true},  {16, 2, "skies/VornalDesertDusk.json", true},
      {17, 1, "skies/VornalArctic.json", true},     {24, 1, "skies/VornalArctic.json", true},
  };
  for (const BandCase& c : cases) {
    engine::World::Get().Clear();
    env.clear(), jets.clear(), levels.clear();
    SettingsStore::Get().ResetForTests();
    // Two successive rows expect the same sky, so a sky left over from the round before would hide
    // a setup that sets none.
    engine::RenderSettings::Reset();
    game::Preferences::Instance()->SetLevel(c.level);
    Build();
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(manager->curLevel, c.level);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(env[e - 1]->activeSelf(), e == c.environment) << "Environment" << e;
    EXPECT_EQ(reload->activeSelf(), c.reload);
    EXPECT_TRUE(missile->activeSelf());
    std::string error;
    EXPECT_EQ(engine::RenderSettings::skybox(), engine::SkyMaterial::Load(c.sky, error));
    for (int l = 1; l <= 24; ++l) EXPECT_EQ(levels[l - 1]->activeSelf(), l == c.level) << "Level" << l;
    // The jet takes the level's spawn before its first physics step.
    ASSERT_EQ(manager->Player.get(), jets[0]);
    EXPECT_TRUE(jets[0]->activeSelf());
    Vector3 p = jets[0]->transform().position();
    EXPECT_NEAR(p.x, c.level * 100.0f, 2.0f) << "one physics step of flight at most";
    EXPECT_LT(Quaternion::Angle(jets[0]->transform().rotation(), Quaternion::Euler(0, c.level * 10.0f, 0)), 0.01f);
    EXPECT_EQ(manager->FlightSystem.get(), jets[0]->GetComponent<game::FlightSystem>());
    EXPECT_EQ(view->Target.get(), jets[0]) << "the rig started after the setup";
    EXPECT_EQ(LevelManager::_instance.get(), manager);
  }
}

// A damaged store must not leave the player in an empty sky with no jet.
TEST_F(LevelManagerTest, StoredLevelOutsideTheTableFliesLevelOneAndKeepsTheStore) {
  // 0 and 25 are the nearest numbers outside the 24 levels; -3 covers negative ones.
  for (int level : {0, 25, -3}) {
    engine::World::Get().Clear();
    env.clear(), jets.clear(), levels.clear();
    SettingsStore::Get().ResetForTests();
    SettingsStore::Get().SetInt("level", level);
    Build();
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(manager->curLevel, 1);
    EXPECT_TRUE(env[2]->activeSelf());
    for (int l = 1; l <= 24; ++l) EXPECT_EQ(levels[l - 1]->activeSelf(), l == 1) << "Level" << l;
    EXPECT_TRUE(jets[0]->activeSelf());
    EXPECT_NEAR(jets[0]->transform().position().x, 100.0f, 2.0f) << "level 1's spawn";
    // The fallback holds for this run only: the stored number is left as it was found.
    EXPECT_EQ(SettingsStore::Get().GetInt("level"), level);
  }
}

// Jet 1 is the valid case beside two numbers without an entry. The store is not reset inside the
// loop, so level 3 stays stored for every round.
TEST_F(LevelManagerTest, StoredJetWithoutAnEntryFliesJetZeroAndKeepsTheStore) {
  game::Preferences::Instance()->SetLevel(3);
  for (int jet : {1, 5, -1}) {
    engine::World::Get().Clear();
    env.clear(), jets.clear(), levels.clear();
    game::Preferences::SetCurrentPlayer(jet);
    Build();
    int flown = jet == 1 ? 1 : 0;
    EXPECT_EQ(manager->Player.get(), jets[flown]) << jet;
    EXPECT_TRUE(jets[flown]->activeSelf());
    EXPECT_FALSE(jets[1 - flown]->activeSelf());
    // The manager keeps the raw stored number: with 5 stored, jetno is 5 while the jet flown is
    // jet 0. So jetno is not a checked index into PlayerJets.
    EXPECT_EQ(manager->jetno, jet);
    EXPECT_EQ(game::Preferences::GetCurrentPlayer(), jet);
  }
}

// Asks for test level 12 over a stored level 2. In the debug round 12 wins and brings
// Environment2; in the other round the flag is ignored, level 2 belongs to Environment3, and
// env[1] stays hidden.
TEST_F(LevelManagerTest, TestLevelOverwritesTheStoredLevelAndRewritesTheRecordInDebugBuildsOnly) {
  for (bool debug : {true, false}) {
    engine::World::Get().Clear();
    env.clear(), jets.clear(), levels.clear();
    SettingsStore::Get().ResetForTests();
    game::DeveloperTools::SetEnabledForTests(debug);
    auto& store = SettingsStore::Get();
    store.SetInt("level", 2);
    store.SetInt("score", 750);
    Build(true, 12);
    SCOPED_TRACE(debug ? "debug" : "release");
    EXPECT_EQ(manager->curLevel, debug ? 12 : 2);
    EXPECT_EQ(env[1]->activeSelf(), debug);
    if (!debug) continue;
    // The record after the debug rewrite: the level becomes 12, while the 750 points from before
    // survive.
    const std::map<std::string, int> keys = {{"level", 12},    {"levelUnlock", 1},   {"score", 750},
                                             {"rateUs", 1},    {"swordSelected", 1}, {"sword1Unlock", 0},
                                             {"sword2Unlock", 0}, {"control", 1}};
    // The fallback -99 tells a key that was never written from one holding 0, as both sword unlock
    // keys must.
    for (auto& [key, value] : keys) EXPECT_EQ(store.GetInt(key, -99), value) << key;
  }
  // The debug switch outlives the test, and the last round leaves it forced off for whatever runs
  // next.
  game::DeveloperTools::ResetForTests();
}

TEST_F(LevelManagerTest, ChangeVieewSwitchesTheRigsView) {
  Build();
  engine::GameObject* cockpit = Make("Cockpit");
  // Starts disabled so that the rig's own camera is the live one; a single switch must then swap
  // the two.
  cockpit->AddComponent<engine::Camera>()->SetEnabled(false);
  Enter(cockpit);
  view->AddCamera(cockpit);
  manager->ChangeVieew();
  EXPECT_TRUE(cockpit->GetComponent<engine::Camera>()->enabled());
  EXPECT_FALSE(rig->GetComponent<engine::Camera>()->enabled());
}

TEST_F(LevelManagerTest, ContentCheckNamesShortListsAndViewsWithoutACamera) {
  struct Case {
    const char* scene;
    const char* says;
  } cases[] = {
      {R"({"objects": [{"name": "Setup", "components": [{"type": "LevelManager",
          "fields": {"Levels": ["/L"], "playerSpawns": ["/L"], "PlayerJets": ["/L"]}}]}, {"name": "L"}]})",
       "/Setup: LevelManager.Levels: 1 entries, one per level (24) expected"},
      {R"({"objects": [{"name": "Rig", "components": [{"type": "Camera"}, {"type": "FlightView",
          "fields": {"Cameras": ["/Plain"]}}]}, {"name": "Plain"}]})",
       "/Rig: FlightView.Cameras[0]: /Plain has no Camera"},
      // A hidden group is checked too: it may be shown later in the run.
      {R"({"objects": [{"name": "Group", "active": false, "children": [{"name": "Setup", "components": [
          {"type": "LevelManager"}]}]}]})",
       "/Group/Setup: LevelManager.Levels: 0 entries"},
  };
  for (const Case& c : cases) {
    try {
      // Loading is expected to throw, so reaching the next line means the faulty scene was
      // accepted.
      engine::Content::LoadSceneText(c.scene, "check.json");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
