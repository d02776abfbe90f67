// The layout screen as a player reaches it: pause, open the layout, drag the stick and
// the fire button, leave, restart the level; then the HUD and the stored settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/RunVornal.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Walks the tree one name at a time from a path such as "/Hud/Controls/Fire", skipping the leading
// slash; of siblings sharing a name, the last wins. Gives null when a name is missing. The result
// points into the dump, so the dump must outlive it.
const json* FindPath(const json& objects, const std::string& path) {
  const json* list = &objects;
  const json* found = nullptr;
  size_t from = 1;
  while (from <= path.size()) {
    size_t to = path.find('/', from);
    std::string name = path.substr(from, to == std::string::npos ? std::string::npos : to - from);
    found = nullptr;
    for (const json& o : *list)
      if (o.value("name", "") == name) found = &o;
    if (!found) return nullptr;
    if (to == std::string::npos) break;
    list = &(*found)["children"];
    from = to + 1;
  }
  return found;
}

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

TEST(ControlLayoutRun, ControlsDraggedInTheLayoutScreenAreWhereTheHudShowsThemWhenTheLevelStartsAgain) {
  // The process id keeps runs side by side apart, and the removal clears what an earlier process
  // with the same id left behind.
  const fs::path dir = fs::temp_directory_path() / ("vornal-layout-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string data = "--data-dir " + (dir / "data").string();
  auto run = apptest::RunVornal("--headless --quiet --scene VornalGamePlay --level 3 --frames 700 " + data +
                                " --input " VORNAL_TEST_DIR "/controls/LayoutAndReplay.input.json --dump " +
                                (dir / "dump.json").string());
  ASSERT_EQ(run.status, 0) << run.out;

  // Parsed only after the exit status is checked, since a failed run may have written no dump to
  // parse.
  const json dump = ReadJson(dir / "dump.json");
  ASSERT_EQ(dump["scene"], "VornalGamePlay");
  const json* fire = FindPath(dump["objects"], "/Hud/Controls/Fire");
  const json* stick = FindPath(dump["objects"], "/Hud/Controls/Stick");
  ASSERT_TRUE(fire && stick);
  // The two controls have changed sides: Fire ends near the left edge, the stick near the right.
  EXPECT_EQ((*fire)["position"], json({170.0, 170.0, 0.0}));
  EXPECT_EQ((*stick)["position"], json({1160.0, 160.0, 0.0}));
  EXPECT_FALSE(FindPath(dump["objects"], "/ControlLayout")->at("active").get<bool>()) << "the screen was left";

  // A second process reads the same data directory, so these values must have reached the disk,
  // not just the first run's memory.
  auto prefs = apptest::RunVornal("--print-prefs " + data);
  ASSERT_EQ(prefs.status, 0) << prefs.out;
  const json stored = json::parse(prefs.out);
  EXPECT_EQ(stored["Customized1"]["value"], "true");
  EXPECT_EQ(stored["FireX"]["value"], 170.0);
  EXPECT_EQ(stored["FireY"]["value"], 170.0);
  // The stick's place is kept under Customized7 and the Movement keys, though its HUD object is
  // named Stick.
  EXPECT_EQ(stored["Customized7"]["value"], "true");
  EXPECT_EQ(stored["MovementX"]["value"], 1160.0);
  EXPECT_EQ(stored["MovementY"]["value"], 160.0);
  fs::remove_all(dir);
}

TEST(ControlLayoutRun, TheMenusSettingsOpenTheLayoutAndEscGoesBackToThem) {
  const fs::path dir = fs::temp_directory_path() / ("vornal-layout-menu-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto run = apptest::RunVornal("--headless --quiet --scene VornalMainMenu --frames 200 --data-dir " + (dir / "data").string() +
                                " --input " VORNAL_TEST_DIR "/controls/MenuLayoutAndBack.input.json --dump " +
                                (dir / "dump.json").string());
  ASSERT_EQ(run.status, 0) << run.out;
  const json dump = ReadJson(dir / "dump.json");
  const json* settings = FindPath(dump["objects"], "/Canvas/SettingsPanel");
  const json* layout = FindPath(dump["objects"], "/ControlLayout");
  const json* fire = FindPath(dump["objects"], "/ControlLayout/Controls/Fire");
  ASSERT_TRUE(settings && layout && fire);
  EXPECT_TRUE((*settings)["active"].get<bool>());
  EXPECT_FALSE((*layout)["active"].get<bool>());
  // The single Esc that left the layout must not also reach the menu and open its exit panel.
  EXPECT_FALSE(FindPath(dump["objects"], "/Canvas/ExitPanel")->at("active").get<bool>()) << "Esc was taken once";
  // Inactive objects are dumped too, so Fire can be checked under the closed layout.
  EXPECT_EQ((*fire)["position"], json({1010.0, 250.0, 0.0}));
  fs::remove_all(dir);
}

}  // namespace
