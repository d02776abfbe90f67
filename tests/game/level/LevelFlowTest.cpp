// Winning, losing, pausing and moving on, in a small combat scene built in the test.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/AppNotices.h"
#include "engine/services/Services.h"
#include "tests/game/level/LevelFlowFixture.h"

namespace {

using engine::Time::timeScale;
using engine::GameObject;
using engine::SettingsStore;
using leveltest::Flow;
namespace fs = std::filesystem;

// Adds nothing to Flow; it only gives these tests a suite name separate from the tests that leave
// the scene.
class LevelFlowTest : public Flow {};

TEST_F(LevelFlowTest, NoEnemiesToDestroyCompletesThreeSecondsAfterTheFirstFrame) {
  SetLevels(3, 3);
  Build(0);
  // Build has already run the first frame. isComp says that the rules have settled the attempt, by
  // a win or by the clock; the manager's isCompleted follows three seconds later.
  EXPECT_TRUE(enemyLeft->isComp);
  // 2.9 s is 145 frames of 0.02 s and the next 0.2 s is 10 more, so the two checks stand on either
  // side of the three-second mark.
  Frames(FramesFor(2.9f));
  EXPECT_FALSE(manager->isCompleted);
  Frames(FramesFor(0.2f));
  EXPECT_TRUE(manager->isCompleted);
  EXPECT_TRUE(Active(complete));
  EXPECT_FALSE(Active(hud));
  // Level 3 was the newest one unlocked, so winning it opens level 4.
  EXPECT_EQ(Stored("levelUnlock"), 4);
  EXPECT_FALSE(jetSound->enabled()) << "the scene is silenced";
  EXPECT_FALSE(enemySound->enabled());
}

// A counter driven below zero is caught a frame later and still wins.
TEST_F(LevelFlowTest, TwoKillsInOneFrameFromOneShowZeroAndComplete) {
  Build(1);
  Kill();
  Kill();
  // Kill lowers the counter directly: 1 - 1 - 1 leaves -1 until the rule's next frame puts it back
  // to 0.
  EXPECT_EQ(enemyLeft->myenemiesleft, -1);
  Frames(1);
  EXPECT_EQ(enemyLeft->myenemiesleft, 0);
  EXPECT_EQ(enemiesLabel->text, "0");
  // The statistics count both kills although only one was needed.
  EXPECT_EQ(kills->text, "2");
  // The two extra frames cover the rounding around the three-second wait.
  Frames(FramesFor(3.0f) + 2);
  EXPECT_TRUE(manager->isCompleted);
  EXPECT_FALSE(manager->isOver);
  EXPECT_TRUE(Active(complete));
}

TEST_F(LevelFlowTest, CountdownEndsTheGameOneSecondAfterZeroAndStandsStillWhilePaused) {
  // Five enemies are wanted and none is killed, so only the clock can end this attempt.
  Build(5, 3);
  EXPECT_EQ(timeLabel->text, "0:03");
  EXPECT_EQ(time->text, "3") << "reported to the statistics";
  EXPECT_LT(timeLabel->color.g, 0.5f) << "red in the last seconds";
  manager->PauseButton_clicked();
  // Ten seconds' worth of frames is far more than the three on the clock; with the time scale at 0
  // not one of them may count.
  Frames(FramesFor(10.0f));
  EXPECT_EQ(timers->timess, 3);
  manager->btn_resume();
  // After the resume 3.1 s brings the clock to zero. The next 0.8 s ends at about 3.9 s, before
  // the extra second is over, and the last 0.2 s passes it.
  Frames(FramesFor(3.1f));
  EXPECT_EQ(timeLabel->text, "0:00");
  Frames(FramesFor(0.8f));
  EXPECT_FALSE(manager->isOver) << "0 is shown for a whole second";
  Frames(FramesFor(0.2f));
  EXPECT_TRUE(manager->isOver);
  EXPECT_TRUE(enemyLeft->isComp);
  Frames(FramesFor(2.1f));
  // The clock has to stay at zero after the end instead of counting on below it.
  EXPECT_EQ(timeLabel->text, "0:00");
  EXPECT_TRUE(Active(over));
  EXPECT_FALSE(Active(hud));
}

TEST_F(LevelFlowTest, DiamondBonusIsPaidOncePerSceneLoad) {
  SettingsStore::Get().SetInt("diamond", 1000);
  for (int load = 1; load <= 2; ++load) {
    int before = Stored("diamond");
    // Clearing the world and building again stands for a new scene load, while the settings store
    // keeps the diamonds from the first round.
    engine::World::Get().Clear();
    Build();
    Frames(FramesFor(2.0f));
    int after = Stored("diamond");
    EXPECT_GE(after - before, 500) << load;
    EXPECT_LT(after - before, 1500) << load;
    // Both labels show the stored total, not the bonus alone: from 1000 diamonds a bonus of 600
    // reads 1600.
    EXPECT_EQ(diamonds->text, std::to_string(after));
    EXPECT_EQ(diamondsOver->text, std::to_string(after));
    EXPECT_EQ(statistics->Diamonndcurrentscore, 0);
  }
}

TEST_F(LevelFlowTest, FirstOutcomeAskedForDecidesInEitherOrder) {
  for (bool winFirst : {true, false}) {
    engine::World::Get().Clear();
    // Without the reset the second round would start from the unlock value the first one had
    // raised to 6.
    SettingsStore::Get().ResetForTests();
    SetLevels(5, 5);
    Build();
    if (winFirst) {
      manager->LevelComplete();
      manager->GameOver();
    } else {
      manager->GameOver();
      manager->LevelComplete();
    }
    Frames(FramesFor(2.5f));
    SCOPED_TRACE(winFirst ? "complete, then over" : "over, then complete");
    EXPECT_TRUE(manager->isCompleted && manager->isOver) << "the later call sets its flag";
    EXPECT_EQ(Active(complete), winFirst);
    EXPECT_EQ(Active(over), !winFirst);
    // Winning level 5 first unlocks level 6. After a loss the late LevelComplete still sets its
    // flag but must leave the unlock at 5.
    EXPECT_EQ(Stored("levelUnlock"), winFirst ? 6 : 5);
  }
}

// One row holds the level played, the highest level unlocked before it, the unlock expected
// afterwards, and whether the game-complete panel takes the place of the Next button.
struct UnlockCase {
  int level, unlock;
  int unlockAfter;
  bool lastPanel;
};

TEST_F(LevelFlowTest, CompletionUnlocksOnlyTheNextLevelInSequenceAndTheLastShowsTheGameCompletePanel) {
  const UnlockCase cases[] = {
      {1, 1, 2, false},    // the newest level
      {23, 23, 24, false},
      {3, 7, 7, false},    // an older level
      {12, 5, 5, false},   // reached out of sequence
      {24, 24, 24, true},  // the last: never beyond 24
  };
  for (const UnlockCase& c : cases) {
    engine::World::Get().Clear();
    SettingsStore::Get().ResetForTests();
    SetLevels(c.level, c.unlock);
    Build();
    // No frame runs between this call and the checks, so the unlock and the panels have to be done
    // when it returns.
    manager->LevelComplete();
    SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " + std::to_string(c.unlock));
    // The unlock moves only when the level played is the highest one unlocked: 23 with 23 gives
    // 24, while 12 with 5 stays at 5.
    EXPECT_EQ(Stored("levelUnlock"), c.unlockAfter);
    EXPECT_TRUE(Active(complete));
    EXPECT_EQ(Active(next), !c.lastPanel);
    EXPECT_EQ(Active(gameComp), c.lastPanel);
    EXPECT_EQ(Active(levelComp), !c.lastPanel);
  }
}

// The reload itself loads a stand-in combat scene from a content folder of the test's own.
class LevelFlowLeaveTest : public Flow {
 protected:
  // The content root is shared by the whole process. The old one is saved here and put back in
  // TearDown before the folder it was swapped for is deleted.
  void SetUp() override {
    Flow::SetUp();
    saved_ = engine::Content::Root();
    dir_ = fs::temp_directory_path() / ("vornal-flow-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "VornalGamePlay.json") << R"({"objects": [{"name": "FreshAttempt"}]})";
    engine::Content::SetRoot(dir_);
  }
  void TearDown() override {
    engine::Content::SetRoot(saved_);
    fs::remove_all(dir_);
    Flow::TearDown();
  }
  static bool Loaded() { return engine::World::Get().Find("FreshAttempt") != nullptr; }

  fs::path saved_, dir_;
};

// A null key means that this step must not write any of the band keys.
struct NextCase {
  int from;
  int to;
  const char* key;  // written as 1, or none
};

TEST_F(LevelFlowLeaveTest, NextStoresTheFollowingLevelAndItsBandKeyThenReloads) {
  const NextCase cases[] = {{16, 17, nullptr}, {17, 18, "level18"}, {9, 10, "level10"}, {8, 9, nullptr},
                            {24, 24, "level24"}};
  for (const NextCase& c : cases) {
    // The FreshAttempt object from the previous case has to go, or Loaded would be true before
    // this case reloads anything.
    engine::World::Get().Clear();
    SettingsStore::Get().ResetForTests();
    SetLevels(c.from, c.from);
    Build();
    manager->LevelComplete();
    Frames(FramesFor(2.5f));
    manager->btn_Next();
    SCOPED_TRACE("Next from " + std::to_string(c.from));
    EXPECT_EQ(Stored("level"), c.to);
    // All keys from 10 to 24 are read, so a stray one fails too. Going from 17 to 18, only level18
    // may hold 1.
    for (int l = 10; l <= 24; ++l) {
      std::string key = "level" + std::to_string(l);
      // The null test comes first, so a string is never compared with a null pointer; the
      // conditional then applies to the whole condition.
      EXPECT_EQ(Stored(key, 0), c.key && key == c.key ? 1 : 0) << key;
    }
    EXPECT_TRUE(Active(loading));
    // The loading panel is up at once, but the scene changes after four seconds: not yet at 3.9 s,
    // done by 4.1 s.
    Frames(FramesFor(3.9f));
    EXPECT_FALSE(Loaded());
    Frames(FramesFor(0.2f));
    EXPECT_TRUE(Loaded());
  }
}

TEST_F(LevelFlowLeaveTest, SecondPressWhileLeavingIsIgnored) {
  SetLevels(6, 6);
  Build();
  manager->LevelComplete();
  // The first press stores level 7 and starts the departure. If the second were obeyed as well,
  // the store would hold 8.
  manager->btn_Next();
  manager->btn_Next();
  manager->btn_Replay();
  manager->btn_MainMenu();
  EXPECT_EQ(Stored("level"), 7) << "one level further, not a locked one";
  Frames(FramesFor(4.0f) + 2);
  EXPECT_TRUE(Loaded());
}

TEST_F(LevelFlowLeaveTest, ReplayFromThePausePanelLoadsAgain) {
  SetLevels(4, 4);
  Build();
  manager->PauseButton_clicked();
  EXPECT_EQ(timeScale(), 0.0f);
  manager->btn_Replay();
  // Replay lifts the pause within the call, before any further frame runs.
  EXPECT_EQ(timeScale(), 1.0f);
  Frames(FramesFor(4.0f) + 2);
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(Stored("level"), 4);
}

TEST_F(LevelFlowLeaveTest, HomeFromThePausePanelLeavesAfterHalfASecond) {
  Build();
  manager->PauseButton_clicked();
  manager->btn_MainMenu();
  EXPECT_EQ(timeScale(), 1.0f);
  // No menu scene in this content: the start scene stands in for it.
  std::ofstream(dir_ / "scenes" / "Boot.json") << R"({"objects": [{"name": "FreshAttempt"}]})";
  // Boot.json was written after the button press, which works because the scene is read only when
  // the half second is up.
  Frames(FramesFor(0.5f) + 2);
  EXPECT_TRUE(Loaded());
}

TEST_F(LevelFlowTest, CoinGrantBetweenTwoKillsIsKept) {
  SettingsStore::Get().SetInt("score", 200);
  Build();
  Kill();
  int afterFirst = Stored("score");
  // Starting from 200 coins, one reward of 100 to 199 leaves 300 to 399.
  EXPECT_GE(afterFirst, 300);
  EXPECT_LT(afterFirst, 400);
  manager->GiveCoin();  // an outside write, before ScoreScript's next frame
  Kill();
  // Taking off the first total and the grant of 1000 leaves the second reward alone. A reward
  // added to a remembered total would wipe out the grant and make this negative.
  int gained = Stored("score") - afterFirst - 1000;
  EXPECT_GE(gained, 100) << "the grant survives the second reward";
  EXPECT_LT(gained, 200);
  EXPECT_EQ(scoreLabel->text, std::to_string(Stored("score")));
  EXPECT_EQ(coins->text, std::to_string(Stored("score"))) << "the kill refreshed the coin label";
  int shown = 0;
  // Each active pop-up adds one, so after two kills the sum shows whether the first was hidden
  // again.
  for (auto& pop : score->scoreobjects) shown += pop->activeSelf();
  EXPECT_EQ(shown, 1) << "one pop-up at a time";
}

TEST_F(LevelFlowTest, PauseAndResumeAfterThePlayersJetIsGone) {
  Build();
  engine::Destroy(jet);
  engine::Destroy(enemy);
  // After this frame the level flow still has its slots for the jet and the enemy, but the objects
  // behind them are gone; pausing and resuming have to cope with that.
  Frames(1);
  manager->PauseButton_clicked();
  EXPECT_TRUE(Active(pause));
  EXPECT_FALSE(Active(hud));
  manager->btn_resume();
  EXPECT_TRUE(Active(hud));
  EXPECT_FALSE(Active(pause));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(LevelFlowTest, LosingFocusPausesAndRegainingItLeavesThePausePanel) {
  engine::RegisterServices();
  engine::AppNotices::Reset();
  Build();
  engine::AppNotices::SetFocus(false);
  // No frame has run since the notice, so the pause takes effect inside the call.
  EXPECT_TRUE(Active(pause));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(jetSound->enabled());
  engine::AppNotices::SetFocus(true);
  Frames(1);
  // Getting the focus back does not resume the game; that takes btn_resume.
  EXPECT_TRUE(Active(pause));
  EXPECT_EQ(timeScale(), 0.0f);
  // Going to the background over a finished level changes nothing.
  manager->btn_resume();
  manager->GameOver();
  Frames(FramesFor(2.5f));
  engine::AppNotices::SetBackground(true);
  EXPECT_FALSE(Active(pause));
  EXPECT_TRUE(Active(over));
  // The notices are shared state, and the background flag set above would otherwise reach the next
  // test.
  engine::AppNotices::Reset();
}

struct KeyCase {
  const char* keys;  // pressed one per frame
  const char* panel;
  float scale;
};

TEST_F(LevelFlowTest, PauseKeysOpenThePausePanelAndTheBackKeyAsksBeforeQuitting) {
  const KeyCase cases[] = {
      {"Escape", "pnPause", 0},
      {"P", "pnPause", 0},
      {"GamepadStart", "pnPause", 0},
      {"GamepadStart GamepadStart", "pnGamePlay", 1},
      {"Escape P", "pnGamePlay", 1},
      {"Escape Escape", "ExitPanel", 0},
      {"Back Back Back", "pnPause", 0},  // the question closes again
  };
  for (const KeyCase& c : cases) {
    engine::World::Get().Clear();
    // Most of these cases end paused, and clearing the world does not bring the time scale back to
    // 1.
    engine::Time::SetTimeScale(1);
    Build();
    std::string keys = c.keys;
    for (std::size_t at = 0; at < keys.size();) {
      // Cuts the list at the spaces: "Escape P" gives "Escape" first, then the search goes on at
      // index 7 and gives "P". With no space left, the rest of the string is the key.
      std::size_t end = keys.find(' ', at);
      std::string key = keys.substr(at, end == std::string::npos ? std::string::npos : end - at);
      engine::Input::ScriptKey(engine::Input::KeyFromName(key), true);
      Frames(1);
      // The key is let go for a frame, so the same name twice in a row counts as two presses and
      // not as one held key.
      engine::Input::ScriptKey(engine::Input::KeyFromName(key), false);
      Frames(1);
      at = end == std::string::npos ? keys.size() : end + 1;
    }
    SCOPED_TRACE(c.keys);
    // If more than one of the three is active, the last in the list wins, so the exit question
    // counts over a pause panel beneath it.
    GameObject* shown = nullptr;
    for (GameObject* g : {hud, pause, exitPanel})
      if (g->activeSelf()) shown = g;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), c.panel);
    EXPECT_EQ(timeScale(), c.scale);
  }
}

TEST_F(LevelFlowTest, SettingsAndExitDialogsStopAndRestartTheClock) {
  Build();
  manager->SettingOn();
  EXPECT_EQ(timeScale(), 0.0f);
  manager->SoundOff();
  EXPECT_FALSE(Active(music));
  manager->SoundOn();
  // The music can be switched back on while the clock is still stopped.
  EXPECT_TRUE(Active(music));
  manager->SetingBack();
  EXPECT_EQ(timeScale(), 1.0f);
  manager->ExitPanelOn();
  EXPECT_EQ(timeScale(), 0.0f);
  manager->ExitNo();
  EXPECT_FALSE(Active(exitPanel));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(LevelFlowTest, RewardButtonsWriteTheirKeys) {
  SettingsStore::Get().SetInt("score", 5);
  SettingsStore::Get().SetInt("Bullets", 40);
  Build();
  manager->GiveCoin();
  manager->GiveBullets(300);
  manager->WatchAddforCoin();
  manager->WatchAddforBullets(300);
  // The direct grants pay at once: 5 + 1000 coins and 40 + 300 bullets. The two WatchAdd calls add
  // nothing to these totals and only set their own keys to 1.
  EXPECT_EQ(Stored("score"), 1005);
  EXPECT_EQ(Stored("Bullets"), 340);
  EXPECT_EQ(manager->Bullets, 340);
  EXPECT_EQ(Stored("WatchaddCoin"), 1);
  EXPECT_EQ(Stored("GiveBullets"), 1);
}

// Each rule meets an empty slot: it says so and carries on.
TEST_F(LevelFlowTest, RulesWithoutTheirPartnersSkipTheCall) {
  GameObject* level = Make("Rules");
  auto* left = level->AddComponent<game::EnemyLeft>();
  auto* clock = level->AddComponent<game::Timers>();
  // The clock starts at its end, so its rule wants to report a loss with no manager there to take
  // it.
  clock->timess = 0;
  GameObject* stats = Make("Stats");
  auto* coinsOnly = stats->AddComponent<game::ScoreScript>();
  Enter(level);
  Enter(stats);
  // Five seconds is longer than both the three-second wait after a win and the one-second wait
  // after the clock, so both rules get as far as their missing partner.
  Frames(FramesFor(5.0f));
  EXPECT_TRUE(left->isComp);
  EXPECT_EQ(clock->timess, 0);
  coinsOnly->NewRandomObject();
  EXPECT_GE(Stored("score", 0), 100) << "no pop-ups: the coins are still paid";
}

TEST_F(LevelFlowTest, ContentCheckNamesMissingLabelsPanelsAndSlider) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"objects": [{"name": "Rules", "components": [{"type": "EnemyLeft"}]}]})",
       "/Rules: EnemyLeft.finalEnemyShowText: not set"},
      {R"({"objects": [{"name": "Rules", "components": [{"type": "Timers"}]}]})", "/Rules: Timers.Timess: not set"},
      {R"({"objects": [{"name": "Flow", "components": [{"type": "GameManager"}]}]})",
       "/Flow: GameManager.pnLevelComplete: not set"},
      {R"({"objects": [{"name": "Jet", "components": [{"type": "PlayerController"}]}]})",
       "/Jet: PlayerController.myslider: not set"},
  };
  for (auto& [scene, says] : cases) {
    // Each scene holds one component with no fields, so loading has to throw. The error must name
    // the object's path, the component and the empty field; reaching ADD_FAILURE means the scene
    // was accepted.
    try {
      engine::Content::LoadSceneText(scene, "check.json");
      ADD_FAILURE() << "accepted: " << says;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
}

TEST(TimersLabel, ShowsMinutesAndSeconds) {
  // 158 is 2 x 60 + 38, hence 2:38; 9 shows that seconds below ten are padded with a zero while
  // minutes are not.
  const std::pair<int, const char*> cases[] = {{158, "2:38"}, {300, "5:00"}, {60, "1:00"}, {9, "0:09"}, {0, "0:00"}};
  for (auto& [seconds, text] : cases) EXPECT_EQ(game::Timers::Label(seconds), text);
}

TEST(StatisticsLabels, HealthShowsTheShortestDecimalAndAPercentSign) {
  // Whole numbers lose their decimal point, and 62.5 is shown without trailing zeros.
  const std::pair<float, const char*> cases[] = {{100.0f, "100%"}, {62.5f, "62.5%"}, {0.0f, "0%"}, {33.25f, "33.25%"}};
  for (auto& [life, text] : cases) EXPECT_EQ(game::Statistics::HealthLabel(life), text);
}

}  // namespace

// Skip after a failed level goes to the level selection and unlocks nothing on the way.
TEST_F(LevelFlowLeaveTest, SkipAfterAFailedLevelOpensTheLevelSelectionOnce) {
  SetLevels(6, 6);
  std::ofstream(dir_ / "scenes" / "LevelSelection.json") << R"({"objects": [{"name": "Choosing"}]})";
  Build();
  manager->GameOver();
  manager->btn_SkipToLevels();
  // The replay comes after the skip and must be ignored; the level selection is still what opens
  // after half a second.
  manager->btn_Replay();
  Frames(FramesFor(0.5f) + 2);
  EXPECT_NE(engine::World::Get().Find("Choosing"), nullptr);
  EXPECT_EQ(Stored("level"), 6);
  EXPECT_EQ(Stored("levelUnlock"), 6);
}
