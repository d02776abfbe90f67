/*
 * Checks the main menu: what a visit writes to the store, which buttons ask for adverts, how the
 * play path waits and picks its scene, how the statistic bars move and which links may open. Each
 * test builds a small menu through Build, which enters it and runs one frame, then presses its
 * methods directly. Results are read from the settings store, the list of outside requests, the
 * clock and the current scene. Anything the menu reads while starting must therefore be in place
 * before Build.
 */
#include "game/menus/MainMenuUI.h"

#include "MenusFixture.h"
#include "engine/ui/Slider.h"
#include "game/core/Keys.h"

namespace {

using engine::GameObject;
using engine::SettingsStore;
using game::MainMenuUI;
namespace OutsideCalls = game::OutsideCalls;

class MainMenuUITest : public menutest::Menus {
 protected:
  // Leaves the statistic sliders unset, so the menu's first frame runs without them; a test that
  // needs them adds them afterwards.
  MainMenuUI* Build() {
    GameObject* root = Make("Menu");
    menu = root->AddComponent<MainMenuUI>();
    menu->MainMenuPanel = Make("MainMenuPanel", root);
    menu->ExitPanel = Make("ExitPanel", root);
    menu->ExitPanel->SetActive(false);
    menu->modeselection = Make("modeselection", root);
    menu->modeselection->SetActive(false);
    Enter(root);
    Frames(1);
    return menu;
  }
  // Made after the menu was entered and outside its tree, so the slider has to be entered on its
  // own.
  engine::Slider* StatSlider(const std::string& name) {
    auto* s = Make(name)->AddComponent<engine::Slider>();
    Enter(&s->gameObject());
    return s;
  }
  MainMenuUI* menu = nullptr;
};

// Each visit adds one to "rateUs" through the record, which writes its whole group.
TEST_F(MainMenuUITest, StartCountsTheVisitThroughThePreferencesRecord) {
  Build();
  auto& store = SettingsStore::Get();
  EXPECT_EQ(store.GetInt(game::Keys::RateUs), 2) << "the record's default 1, plus one";
  // -7 is a fallback chosen to differ from what the record writes; reading it back would mean the
  // key was never stored.
  for (auto key : {game::Keys::Level, game::Keys::LevelUnlock, game::Keys::Score, game::Keys::Control,
                   game::Keys::SwordSelected, game::Keys::Sword1Unlock, game::Keys::Sword2Unlock})
    EXPECT_NE(store.GetInt(key, -7), -7) << key;
  EXPECT_EQ(MainMenuUI::instance.get(), menu);
  EXPECT_TRUE(menu->MainMenuPanel->activeSelf());
  EXPECT_EQ(OutsideCalls::Asked(), (std::vector<std::string>{"TopAdeptiveBanner", "FetchDataAsync"}))
      << "skipped while the advert and remote components are absent";
}

// The sensitivity the player chose survives a visit to the menu; a fresh install gets 1.
TEST_F(MainMenuUITest, StartGivesASensitivityOnlyWhenNoneIsStored) {
  struct Case {
    const char* what;
    float stored;  // < -10: none
    float after;
  } cases[] = {{"none stored", -100, 1.0f}, {"chosen 0.4", 0.4f, 0.4f}, {"chosen 0", 0.0f, 0.0f}, {"chosen 2", 2.0f, 2.0f}};
  // -100 stands for no stored value and skips the write. The row with 0 matters most: a chosen
  // zero must count as a choice and not be replaced by 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World::Get().Clear();
    SettingsStore::Get().ResetForTests();
    if (c.stored > -10) SettingsStore::Get().SetFloat(game::Keys::Slider, c.stored);
    Build();
    EXPECT_EQ(SettingsStore::Get().GetFloat(game::Keys::Slider, -1), c.after);
  }
}

constexpr bool kOffOn[] = {false, true};

TEST_F(MainMenuUITest, RemoteFlagsGateTheInterstitialsOfTheExitAndJetButtons) {
  struct Case {
    const char* flag;
    void (*press)(MainMenuUI&);
  };
  const Case cases[] = {{"Exit_Button_AD_active", [](MainMenuUI& m) { m.ExitPanelOn(); }},
                        {"Select_Button_JetSelection_AD_active",
                         [](MainMenuUI& m) { m.JetSelectionNextAdWithConfig(); }}};
  // Built once, before the loop: the menu's start makes requests of its own, and the reset inside
  // the loop clears them so that just the press is counted.
  Build();
  for (const Case& c : cases) {
    for (bool on : kOffOn) {
      SCOPED_TRACE(std::string(c.flag) + (on ? " on" : " off"));
      OutsideCalls::ResetForTests();
      OutsideCalls::SetFlagForTests(c.flag, on);
      c.press(*menu);
      EXPECT_EQ(OutsideCalls::Asked().size(), on ? 1u : 0u);
    }
  }
  OutsideCalls::ResetForTests();
  // These three calls make four requests between them with no flag set by the test since the
  // reset; the comparison fixes their order too.
  menu->PLayMode();
  menu->LevelBack();
  menu->IntersitalAd();
  EXPECT_EQ(OutsideCalls::Asked(), (std::vector<std::string>{"ShowInterstialAds", "play_btn_event", "ShowInterstialAds",
                                                              "ShowIntertitialUnity"}));
}

// The play path waits 2 s of game time: never while the exit dialog holds the clock.
TEST_F(MainMenuUITest, PlayLeavesAfterTwoSecondsButNotWhileTheExitDialogIsOpen) {
  Build();
  menu->ExitPanelOn();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(menu->ExitPanel->activeSelf());
  EXPECT_FALSE(menu->MainMenuPanel->activeSelf());
  menu->btn_Play();
  // 500 frames pass with the time scale at 0, so the wait gains nothing; -1 means that no scene
  // loaded.
  EXPECT_EQ(FramesUntilSceneChange(500), -1);
  menu->ExitNo();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The whole wait is still ahead once the clock runs: 2 s in frames of 0.02 s is 100 frames.
  EXPECT_NEAR(FramesUntilSceneChange(500), 100, 2);
  EXPECT_EQ(Scene(), "VornalGamePlay") << "straight into combat while the game has no level selection";
}

// The target is looked up on each call, so registering the scene changes the answer without
// building a menu.
TEST_F(MainMenuUITest, ThePlayPathGoesToLevelSelectionOnceItExists) {
  EXPECT_EQ(MainMenuUI::PlayScene(), "VornalGamePlay");
  AddScene("LevelSelection");
  EXPECT_EQ(MainMenuUI::PlayScene(), "LevelSelection");
}

// The bars come to rest as soon as the health bar reaches its value, the others wherever they are.
TEST_F(MainMenuUITest, StatisticBarsApproachTheirValuesAndStopWithTheHealthBar) {
  Build();
  menu->health = {0.5f};
  menu->speed = {0.9f};
  menu->radar = {0.3f};
  menu->efficiency = {0.7f};
  menu->healthSlider = StatSlider("health");
  menu->SpeedSlider = StatSlider("speed");
  menu->radrSlider = StatSlider("radar");
  menu->EfficiencySlider = StatSlider("efficiency");
  // 60 frames of 0.02 s give the bars 1.2 s, long enough to leave their start and too short to
  // arrive.
  Frames(60);
  float speed = menu->SpeedSlider->value;
  EXPECT_GT(speed, 0.1f);
  EXPECT_LT(speed, 0.9f) << "an exponential approach, not a jump";
  EXPECT_LT(menu->healthSlider->value, 0.5f);
  // Puts the health bar exactly on its target, which ends the movement of all the bars. Speed must
  // then keep the very value read before, though it is still short of 0.9.
  menu->healthSlider->SetValue(0.5f);
  Frames(60);
  EXPECT_EQ(menu->SpeedSlider->value, speed);
}

TEST_F(MainMenuUITest, OutsideLinksComeFromTheBuildSettingsAndOnlyAsWebLinks) {
  // The temporary stream closes at the end of this statement, so the settings are complete on disk
  // before Build. One link is https and two use other schemes.
  std::ofstream(dir_ / "build-settings.json") << R"json({"moreGamesLink": "https://example.org/more", "privacyPolicyLink": "file:///etc/passwd",
    "storeLink": "javascript:alert(1)", "shareSubject": "S", "shareBody": "B"})json";
  Build();
  menu->btn_More_Fun();
  EXPECT_EQ(engine::Services::LastOpenedLink(), "https://example.org/more");
  // The accepted link was opened first, so a refusal is visible as the last opened link staying
  // the same.
  menu->privacy_button();
  menu->btn_rate_Now();
  EXPECT_EQ(engine::Services::LastOpenedLink(), "https://example.org/more") << "the others are refused";
  auto problems = game::BuildSettings::Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("privacyPolicyLink: \"file:///etc/passwd\" is not an http or https link"), std::string::npos) << problems[0];
}

}  // namespace
