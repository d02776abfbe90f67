// The layout screen's stand-ins must start where the combat HUD's controls are authored,
// under a container fitted to the safe area as theirs are, or a reset would show them
// somewhere the HUD does not put them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

struct Placed {
  json rect;            // the RectTransform's fields
  bool inSafeArea = false;  // some ancestor keeps to the safe area
};

// Every object carrying a half of a movable control, by the control's name.
void Collect(const json& objects, const std::string& suffix, bool safe, std::map<std::string, Placed>& out) {
  for (const json& o : objects) {
    if (!o.contains("components")) continue;
    bool here = safe;
    json rect;
    for (const json& c : o["components"]) {
      const std::string type = c["type"];
      if (type == "SafeAreaPanel") here = true;
      if (type == "RectTransform") rect = c.value("fields", json::object());
      if (type.size() > suffix.size() && type.ends_with(suffix)) out[type.substr(0, type.size() - suffix.size())] = {rect, safe};
    }
    if (o.contains("children")) Collect(o["children"], suffix, here, out);
  }
}

json Read(const std::string& file) {
  std::ifstream in(std::string(VORNAL_TEST_DIR) + "/../../content/scenes/" + file);
  return json::parse(in);
}

TEST(ControlLayoutContent, EveryHudControlHasAStandInAtItsAuthoredPlace) {
  std::map<std::string, Placed> hud, screen;
  for (const char* f : {"gameplay/Hud.json", "gameplay/HudStatus.json", "gameplay/WeaponHud.json"})
    Collect(Read(f)["objects"], "_Drop", false, hud);
  Collect(Read("controls/ControlLayout.json")["objects"], "_Drag", false, screen);
  ASSERT_GE(hud.size(), 6u) << "stick, fire, view, weapon, pause and sensitivity";
  for (auto& [name, placed] : hud) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(screen.count(name));
    EXPECT_EQ(screen[name].rect, placed.rect);
    EXPECT_EQ(screen[name].inSafeArea, placed.inSafeArea);
    EXPECT_TRUE(placed.inSafeArea);
  }
  EXPECT_EQ(screen.size(), hud.size());
}

}  // namespace
