// The combat scene's small widgets, each on an object of its own.
#include "engine/render/Screen.h"
#include "engine/services/ScreenFacts.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DeveloperTools.h"
#include "game/level/KeyPressPaused.h"
#include "game/level/PlayAnimatins.h"
#include "game/level/PlayVoice.h"
#include "game/level/SafeAreaPanel.h"
#include "game/level/TouchCounter.h"
#include "game/level/textscript.h"
#include "game/level/timer.h"
#include "tests/game/flight/FlightFixture.h"

namespace {

using engine::GameObject;
using engine::Input::KeyFromName;
using engine::Input::ScriptKey;

// The developer-tools switch is static and outlives a test's world, so TearDown resets it even
// when a test stops early.
class CombatWidgetsTest : public flighttest::World {
 protected:
  void TearDown() override {
    game::DeveloperTools::ResetForTests();
    flighttest::World::TearDown();
  }
  // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number, such as
  // 34.9999, gives 35 and not 34.
  static int FramesFor(float seconds) { return static_cast<int>(seconds / engine::Time::fixedDeltaTime + 0.5f); }
};

TEST_F(CombatWidgetsTest, TimerShowsSevenSecondsWhenShownThenCountsOnBelowZero) {
  GameObject* g = Make("Countdown");
  auto* label = g->AddComponent<engine::Text>();
  g->AddComponent<game::timer>();
  Enter(g);
  Frames(1);
  EXPECT_EQ(label->text, "7  Sec");
  // With the frame already run, the count may be a step away from zero here; the label rounds, so
  // it still reads 0.
  Frames(FramesFor(7.0f));
  EXPECT_EQ(label->text, "0  Sec");
  Frames(FramesFor(2.0f));
  EXPECT_EQ(label->text, "-2  Sec");
  g->SetActive(false);
  g->SetActive(true);
  Frames(1);
  EXPECT_EQ(label->text, "7  Sec") << "showing it again starts over";
  EXPECT_EQ(game::timer::Label(-2.5f), "-3  Sec") << "halves away from zero";
}

TEST_F(CombatWidgetsTest, SlowMotionKeysTakeTheFirstOfTheirOrder) {
  game::DeveloperTools::SetEnabledForTests(true);
  GameObject* g = Make("Keys");
  g->AddComponent<game::KeyPressPaused>();
  Enter(g);
  // Keys held in the same frame, and the time scale that must win. 7 beats 0, though 0 is pressed
  // first here, 8 beats 9 and 9 beats 0, so the widget's own order decides, not the order of
  // pressing.
  const std::pair<std::vector<const char*>, float> cases[] = {
      {{"8", "9"}, 0.05f}, {{"0", "7"}, 0.0f}, {{"9", "0"}, 0.3f}, {{"0"}, 1.0f}};
  for (auto& [keys, scale] : cases) {
    // No key sets 0.5, so a matching scale proves that the key acted in this case and is not left
    // from the one before.
    engine::Time::SetTimeScale(0.5f);
    for (const char* k : keys) ScriptKey(KeyFromName(k), true);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), scale) << keys[0];
    for (const char* k : keys) ScriptKey(KeyFromName(k), false);
    Frames(1);
  }
  // The last case left the scale at 1. With the tools on, 7 would make it 0, so staying at 1 shows
  // that the key is ignored.
  game::DeveloperTools::SetEnabledForTests(false);
  ScriptKey(KeyFromName("7"), true);
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "release builds have no developer keys";
}

TEST_F(CombatWidgetsTest, DoubleTapWithinHalfASecondShowsTheButtonUntilTheNextUpdate) {
  game::DeveloperTools::SetEnabledForTests(true);
  GameObject* g = Make("Taps");
  auto* counter = g->AddComponent<game::TouchCounter>();
  GameObject* button = Make("Button", g);
  button->SetActive(false);
  counter->Button = button;
  Enter(g);
  // Plays one press and release and returns whether the button was showing. The release goes
  // through BeginFrame and RunLateUpdate by hand, because a full frame would run the next update
  // and switch the button off before it could be read. The gap runs only after the reading.
  auto tap = [&](int gapFrames) {
    engine::Input::ScriptTouch(0, {100, 100}, true);
    Frames(1);
    engine::Input::ScriptTouch(0, {100, 100}, false);
    engine::Input::BeginFrame();
    engine::World::Get().RunLateUpdate();
    bool shown = button->activeSelf();
    Frames(gapFrames);
    return shown;
  };
  EXPECT_FALSE(tap(FramesFor(0.2f)));
  EXPECT_TRUE(tap(0));
  Frames(1);
  EXPECT_FALSE(button->activeSelf()) << "off again at the next update";
  // A pause longer than the double-tap window, so the next tap cannot pair with the earlier ones.
  Frames(FramesFor(1.0f));
  EXPECT_FALSE(tap(FramesFor(0.7f)));
  EXPECT_FALSE(tap(0)) << "taps 0.7 s apart are two single taps";
}

TEST_F(CombatWidgetsTest, StagedStartSwitchesOnOneElementPerStepAndStopsAtTheEndOfAShortList) {
  // Twelve entries show that the staging stops after ten; four show that it ends quietly when the
  // list runs out first.
  for (int entries : {12, 4}) {
    engine::World::Get().Clear();
    GameObject* g = Make("Panel");
    auto* staged = g->AddComponent<game::PlayAnimatins>();
    staged->TimeToAnimate = 0.5f;
    std::vector<engine::PanelAnimation*> anims;
    for (int k = 0; k < entries; ++k) {
      GameObject* e = Make("E" + std::to_string(k), g);
      auto* a = e->AddComponent<engine::PanelAnimation>();
      a->SetEnabled(false);
      anims.push_back(a);
      staged->UI.push_back(e);
    }
    Enter(g);
    Frames(1);
    auto started = [&] {
      int n = 0;
      for (auto* a : anims) n += a->enabled();
      return n;
    };
    // Half a step of delay puts the checks at about 0.75 s, 1.25 s and so on, while starts fall at
    // 0.5 s, 1.0 s and so on, so a frame either way does not change the count.
    Frames(FramesFor(0.25f));  // checks fall between the starts
    for (int k = 1; k <= 10 && k <= entries; ++k) {
      Frames(FramesFor(0.5f));
      EXPECT_EQ(started(), k) << entries << " entries, after " << k << " steps";
    }
    // Time for ten more steps, in which nothing further may start.
    Frames(FramesFor(5.0f));
    EXPECT_EQ(started(), std::min(entries, 10));
  }
}

TEST_F(CombatWidgetsTest, HintAndVoiceLinesFollowTheirWaits) {
  GameObject* g = Make("Hint");
  auto* hint = g->AddComponent<game::textscript>();
  hint->timew8 = 1.0f;
  hint->txtimage = Make("Image", g);
  // The box is a root of its own, not above the hint in the hierarchy, so it has to be entered
  // separately, and hiding it leaves the voice lines' object active.
  GameObject* box = Make("Box");
  hint->parent = box;
  auto* voice = g->AddComponent<game::PlayVoice>();
  GameObject* lines[3];
  for (int k = 0; k < 3; ++k) {
    lines[k] = Make("Voice" + std::to_string(k), g);
    lines[k]->SetActive(false);
  }
  // Each wait starts when the previous line does, so the lines come on at 0.5 s, 1.5 s and 2.0 s.
  // The checks fall at about 0.6, 1.2, 1.7 and 2.3 s. Counted from the start, the third line would
  // already be on at 1.7 s, where it must still be off.
  voice->Sound1 = lines[0], voice->waitForSound1 = 0.5f;
  voice->Sound2 = lines[1], voice->waitForSound2 = 1.0f;
  voice->Sound3 = lines[2], voice->waitForSound3 = 0.5f;
  Enter(box);
  Enter(g);
  Frames(FramesFor(0.6f));
  EXPECT_TRUE(lines[0]->activeSelf());
  EXPECT_FALSE(lines[1]->activeSelf());
  EXPECT_TRUE(box->activeSelf());
  Frames(FramesFor(0.6f));
  EXPECT_FALSE(box->activeSelf());
  EXPECT_FALSE(hint->txtimage->activeSelf());
  Frames(FramesFor(0.5f));
  EXPECT_TRUE(lines[1]->activeSelf());
  EXPECT_FALSE(lines[2]->activeSelf());
  Frames(FramesFor(0.6f));
  EXPECT_TRUE(lines[2]->activeSelf());
}

TEST_F(CombatWidgetsTest, SafeAreaPanelKeepsItsRectangleClearOfTheCutOuts) {
  engine::Screen::SetSize(1560, 720);
  GameObject* g = Make("Controls");
  auto* rt = g->AddComponent<engine::RectTransform>();
  g->AddComponent<game::SafeAreaPanel>();
  Enter(g);
  // The notch comes last because the check after the loop reads the anchors it leaves.
  for (const char* model : {"none", "notch"}) {
    ASSERT_TRUE(engine::ScreenFacts::Simulate(model));
    Frames(1);
    const engine::Rect safe = engine::ScreenFacts::SafeArea();
    SCOPED_TRACE(model);
    // Anchors are fractions of the screen, so multiplying by its size gives pixels to compare with
    // the safe area. A zero sizeDelta then means the rectangle is exactly the one between the
    // anchors.
    EXPECT_FLOAT_EQ(rt->anchorMin.x * 1560, safe.x);
    EXPECT_FLOAT_EQ(rt->anchorMin.y * 720, safe.y);
    EXPECT_FLOAT_EQ(rt->anchorMax.x * 1560, safe.x + safe.width);
    EXPECT_FLOAT_EQ(rt->anchorMax.y * 720, safe.y + safe.height);
    EXPECT_EQ(rt->sizeDelta, engine::Vector2(0, 0));
  }
  // Guards the loop itself: if the model had no side inset, the comparisons would also pass for a
  // panel that fills the whole screen.
  EXPECT_GT(rt->anchorMin.x, 0.0f) << "the notch model covers the sides";
  engine::ScreenFacts::Reset();
}

}  // namespace
