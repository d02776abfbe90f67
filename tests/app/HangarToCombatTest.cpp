// A player's way from the menu through the hangar and the level selection into combat,
// by mouse and keys, in the built game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RunVornal.h"
#include "engine/prefs/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// Whether the object at `path` ("/PlayerJets/Jet1_Kestrel") is active in the dump.
bool ActiveIn(const nlohmann::json& objects, const std::string& path, const std::string& at = "") {
  for (const auto& o : objects) {
    std::string here = at + "/" + o["name"].get<std::string>();
    if (here == path) return o["active"].get<bool>();
    if (path.rfind(here + "/", 0) == 0) return o["active"].get<bool>() && ActiveIn(o["children"], path, here);
  }
  return false;
}

TEST(HangarToCombatTest, TheJetBoughtInTheHangarFliesTheLevelChosen) {
  fs::path dir = fs::temp_directory_path() / ("vornal-hangar-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    // A player with the coins for the second jet who has cleared level 1.
    engine::SettingsStore& store = engine::SettingsStore::Get();
    store.Open(dir / "data");
    store.SetInt("score", 5000);
    store.SetInt("levelUnlock", 2);
    store.Save();
    store.Close();
  }
  // Accept the notice; HANGAR, next jet, BUY, FLY THIS JET; PLAY and the campaign;
  // level 2 and START MISSION.
  std::ofstream(dir / "input.json") << R"({"origin": "top-left", "events": [
    {"frame": 400, "key": "Return", "frames": 2},
    {"frame": 620, "click": [623, 644]},
    {"frame": 640, "click": [740, 360]},
    {"frame": 660, "click": [963, 624]},
    {"frame": 680, "click": [1050, 624]},
    {"frame": 700, "click": [1052, 94]},
    {"frame": 720, "key": "Return", "frames": 2},
    {"frame": 900, "click": [337, 303]},
    {"frame": 920, "click": [1054, 522]}]})";
  fs::path dump = dir / "dump.json";
  // No advert fills, so none covers the screen between the clicks.
  auto run = apptest::RunVornal("--headless --quiet --ads empty --frames 1400 --data-dir " + (dir / "data").string() + " --input " +
                                (dir / "input.json").string() + " --dump " + dump.string());
  ASSERT_EQ(run.status, 0) << run.out;
  auto doc = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(doc["scene"], "VornalGamePlay");
  EXPECT_TRUE(ActiveIn(doc["objects"], "/PlayerJets/Jet1_Kestrel"));
  EXPECT_FALSE(ActiveIn(doc["objects"], "/PlayerJets/Jet0_Swift"));
  EXPECT_TRUE(ActiveIn(doc["objects"], "/Levels/Level02"));
  EXPECT_FALSE(ActiveIn(doc["objects"], "/Levels/Level01"));

  auto prefs = nlohmann::json::parse(apptest::RunVornal("--print-prefs --data-dir " + (dir / "data").string()).out);
  EXPECT_EQ(prefs["score"]["value"], 0);
  EXPECT_EQ(prefs["JetUnlocked1"]["value"], 1);
  EXPECT_EQ(prefs["currentPlayer"]["value"], 1);
  EXPECT_EQ(prefs["level"]["value"], 2);
  fs::remove_all(dir);
}

}  // namespace
