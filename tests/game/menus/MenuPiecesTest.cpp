// The menu's two small companions: the panel switch and the share button.
#include "MenusFixture.h"
#include "engine/ui/Toggle.h"
#include "game/menus/ShareApp.h"
#include "game/menus/SwitchPanels.h"

namespace {

using engine::GameObject;

// Builds each component in a small scene, drives it through its public calls and reads the result
// from the objects' active state or the service state. The fixture gives each test its own content
// folder, without build settings until a test writes them.
class MenuPiecesTest : public menutest::Menus {};

TEST_F(MenuPiecesTest, TheToggleShowsOnePanelAndHidesTheOther) {
  GameObject* g = Make("Switch");
  auto* toggle = g->AddComponent<engine::Toggle>();
  auto* swap = g->AddComponent<game::SwitchPanels>();
  swap->Menu = Make("Menu");
  swap->Panel = Make("Panel");
  Enter(swap->Menu.get());
  Enter(swap->Panel.get());
  Enter(g);
  // On and then off makes both objects change over, so the second half also shows that a hidden
  // panel comes back.
  toggle->SetIsOn(true);
  EXPECT_TRUE(swap->Menu->activeSelf());
  EXPECT_FALSE(swap->Panel->activeSelf());
  toggle->SetIsOn(false);
  EXPECT_FALSE(swap->Menu->activeSelf());
  EXPECT_TRUE(swap->Panel->activeSelf());
}

TEST_F(MenuPiecesTest, ShareSendsTheBuildSettingsText) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // shareText() runs. Subject, body and store link differ, so the clipboard check can only match
  // the body.
  std::ofstream(dir_ / "build-settings.json") << R"({"moreGamesLink": "https://a.example", "privacyPolicyLink": "https://b.example",
    "storeLink": "https://c.example", "shareSubject": "Vornal", "shareBody": "Fly with me: https://c.example"})";
  GameObject* g = Make("Share");
  auto* share = g->AddComponent<game::ShareApp>();
  Enter(g);
  share->shareText();
  EXPECT_EQ(engine::Services::Clipboard(), "Fly with me: https://c.example");
  EXPECT_FALSE(engine::Services::CurrentNotice().empty());
}

// With no build settings nothing is shared, and the problem is told once.
TEST_F(MenuPiecesTest, WithoutBuildSettingsNothingIsShared) {
  GameObject* g = Make("Share");
  auto* share = g->AddComponent<game::ShareApp>();
  Enter(g);
  share->shareText();
  EXPECT_EQ(engine::Services::Clipboard(), "");
  EXPECT_NE(game::BuildSettings::Problems().front().find("build-settings.json: cannot be read"), std::string::npos);
}

}  // namespace
