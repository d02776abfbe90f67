// Whole attempts at a level as the game runs them: the built executable, headless,
// on a copy of the content whose first level holds two ground targets with a
// player's round already on its way into each, and whose second level has a short clock.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/app/RunVornal.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class LevelFlowRunTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vornal-flowrun-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(VORNAL_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
    Edit("Level01", [](json& group) {
      Rule(group, "EnemyLeft")["enterTotalEnimes"] = 2;
      for (int side : {-1, 1}) {
        json at = {side * 60, 300, 0};
        group["children"].push_back({{"template", "Tank"}, {"name", "Tank" + std::to_string(side + 1)}, {"position", at}});
        group["children"].push_back({{"template", "PlayerBullet"},
                                     {"name", "Round" + std::to_string(side + 1)},
                                     {"position", {side * 60, 301.2, -40}}});
      }
    });
    Edit("Level02", [](json& group) { Rule(group, "Timers")["timess"] = 3; });
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The authored fields of the level's rule of that type (EnemyLeft or Timers).
  static json& Rule(json& group, const std::string& type) {
    for (json& child : group["children"])
      if (child["name"] == "Rules")
        for (json& c : child["components"])
          if (c["type"] == type) return c["fields"];
    throw std::runtime_error("no " + type + " in the level's rules");
  }
  void Edit(const std::string& level, const std::function<void(json&)>& change) {
    fs::path file = dir_ / "content/scenes/gameplay/levels" / (level + ".json");
    json doc = json::parse(std::ifstream(file));
    json& group = doc["objects"][0];
    change(group);
    std::ofstream(file) << doc.dump(1);
  }

  apptest::RunResult Run(const std::string& args) {
    return apptest::RunVornal("--content-dir " + (dir_ / "content").string() + " --data-dir " +
                              (dir_ / "data").string() + " " + args);
  }
  json Play(int level, const std::string& script, int frames) {
    std::ofstream(dir_ / "input.json") << script;
    auto r = Run("--headless --scene VornalGamePlay --level " + std::to_string(level) + " --input " +
                 (dir_ / "input.json").string() + " --frames " + std::to_string(frames) + " --dump " +
                 (dir_ / "dump.json").string());
    out_ = r.out;
    if (r.status != 0) {
      ADD_FAILURE() << "vornal exited with " << r.status << ":\n" << r.out;
      return {};
    }
    return json::parse(std::ifstream(dir_ / "dump.json"));
  }
  json Prefs() {
    auto r = Run("--print-prefs");
    EXPECT_EQ(r.status, 0) << r.out;
    return json::parse(r.out);
  }
  static const json* Find(const json& objects, const std::string& path) {
    std::string head = path.substr(1, path.find('/', 1) - 1);
    for (const json& o : objects) {
      if (o["name"] != head) continue;
      std::size_t next = path.find('/', 1);
      if (next == std::string::npos) return &o;
      return o.contains("children") ? Find(o["children"], path.substr(next)) : nullptr;
    }
    return nullptr;
  }
  static bool Shown(const json& dump, const std::string& path) {
    const json* o = Find(dump["objects"], path);
    EXPECT_NE(o, nullptr) << path;
    return o && (*o)["active"] == true;
  }
  static std::string Label(const json& dump, const std::string& path) {
    const json* o = Find(dump["objects"], path);
    if (!o) return "(no " + path + ")";
    for (const json& c : (*o)["components"])
      if (c["type"] == "Text") return c["fields"]["text"];
    return "(no text)";
  }

  fs::path dir_;
  std::string out_;
};

constexpr const char* kPanels = "/Panels/";

// Both rounds hit: the level is won 3 s later, the next one is unlocked and paid for
// nothing but the kills, and Next (clicked where it is drawn) flies level 2.
TEST_F(LevelFlowRunTest, AllTargetsShotCompleteTheLevelAndNextFliesTheFollowingOne) {
  // 1280 x 720: the Next button sits right of centre near the bottom of the card.
  json won = Play(1, R"({"events": []})", 300);
  ASSERT_FALSE(won.is_null());
  EXPECT_TRUE(Shown(won, "/Panels/LevelComplete"));
  EXPECT_FALSE(Shown(won, "/Hud"));
  EXPECT_EQ(Label(won, "/Panels/LevelComplete/Card/Kills/Value"), "2");
  EXPECT_EQ(Label(won, "/Hud/Status/Mission/Enemies/Value"), "0");
  json prefs = Prefs();
  EXPECT_EQ(prefs["level"]["value"], 1);
  EXPECT_EQ(prefs["levelUnlock"]["value"], 2);
  int coins = prefs["score"]["value"];
  EXPECT_GE(coins, 200) << "two kills of 100-199 coins each";
  EXPECT_LT(coins, 400);
  EXPECT_EQ(Label(won, "/Panels/LevelComplete/Card/Coins/Value"), std::to_string(coins));
  int diamonds = prefs["diamond"]["value"];
  EXPECT_GE(diamonds, 500);
  EXPECT_LT(diamonds, 1500);

  // Again from the start, now pressing Next once the panel is up.
  fs::remove_all(dir_ / "data");
  json next = Play(1, R"({"events": [{"frame": 330, "click": [860, 162]}, {"frame": 340, "click": [860, 162]}]})", 640);
  ASSERT_FALSE(next.is_null());
  EXPECT_TRUE(Shown(next, "/Levels/Level02")) << out_;
  EXPECT_FALSE(Shown(next, "/Levels/Level01"));
  EXPECT_TRUE(Shown(next, "/Hud"));
  prefs = Prefs();
  EXPECT_EQ(prefs["level"]["value"], 2) << "the second click was ignored";
  EXPECT_EQ(prefs["levelUnlock"]["value"], 2);
  EXPECT_FALSE(prefs.contains("level2")) << "levels below 10 have no band key";
}

TEST_F(LevelFlowRunTest, WithNoInputTheClockRunsOutAndTheGameIsOver) {
  json dump = Play(2, R"({"events": []})", 60 * 7);
  ASSERT_FALSE(dump.is_null());
  EXPECT_TRUE(Shown(dump, "/Panels/GameOver"));
  EXPECT_FALSE(Shown(dump, "/Panels/LevelComplete"));
  EXPECT_FALSE(Shown(dump, "/Hud"));
  EXPECT_EQ(Label(dump, "/Hud/Status/Mission/Time/Value"), "0:00");
  EXPECT_EQ(Prefs()["levelUnlock"]["value"], 1);
}

}  // namespace
