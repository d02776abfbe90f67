// The movable on-screen controls: the eleven editor/applier pairs, the stored places
// they share, the reset and the safe area.
#include <fmt/format.h>

#include "engine/prefs/SettingsStore.h"
#include "engine/services/ScreenFacts.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "game/controls/ControlLayoutScreen.h"
#include "game/controls/ControlPlacement.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;

struct Kind {
  const char* name;  // the button field and the start of the position keys
  // Settings key that puts the stored place in force, and only when it holds exactly "true".
  const char* flag;
};
// The class pairs are the name followed by "_Drag" and "_Drop".
constexpr Kind kKinds[] = {
    {"Fire", "Customized1"},   {"Zoom", "Customized2"},     {"GunChange", "Customized3"}, {"GunPickup", "Customized4"},
    {"GunDrop", "Customized5"}, {"Jump", "Customized6"},     {"Movement", "Customized7"}, {"Reload", "Customized8"},
    {"Run", "Customized9"},    {"Crouch", "Customized10"}, {"Gernade", "Customized11"}};

// Runs each test at 1280 x 720 with an empty settings store. The store, the screen facts and the
// debug switch are process-wide, so TearDown restores them before the base fixture's own cleanup;
// otherwise a simulated notch or a stored place would leak into the next test.
class ControlPlacementTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    game::RegisterComponents();
    engine::Screen::SetSize(1280, 720);
    engine::SettingsStore::Get().ResetForTests();
  }
  void TearDown() override {
    engine::ScreenFacts::Reset();
    engine::Log::SetDebug(false);
    engine::SettingsStore::Get().ResetForTests();
    uitest::UiTest::TearDown();
  }

  // A canvas of one unit per pixel at 1280 x 720 with one 100 x 100 button, its pivot
  // authored at (x, y), carrying the named half of the kind.
  static void LoadButton(const Kind& k, const char* half, Vector2 at, const char* canvas = uitest::kCanvas) {
    // Both anchors sit at the canvas's bottom left corner, so anchoredPosition is also the
    // position in pixels. The doubled braces are fmt's escape for literal JSON braces. For Fire
    // and "Drop" the component becomes Fire_Drop, whose field Fire points at the button itself.
    Load(fmt::format(R"({{"name": "Canvas", {}, "children": [{{"name": "Button", "components": [
        {{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100],
          "anchoredPosition": [{}, {}]}}}},
        {{"type": "Image"}},
        {{"type": "{}_{}", "fields": {{"{}": "/Canvas/Button"}}}}]}}]}})",
                     canvas, at.x, at.y, k.name, half, k.name));
    // One frame runs here, so callers see the button after its half has acted.
    Step();
  }
  static Vector2 ButtonAt() { return Find<engine::RectTransform>("/Canvas/Button")->position(); }
  // Writes the same four keys a finished drag does, without touching any button; a loaded half
  // picks them up on a later frame.
  static void Store(const Kind& k, Vector2 p) {
    auto& store = engine::SettingsStore::Get();
    store.SetString(k.flag, "true");
    store.SetFloat(std::string(k.name) + "X", p.x);
    store.SetFloat(std::string(k.name) + "Y", p.y);
    store.SetFloat(std::string(k.name) + "Z", 0);
  }
  // Moves in quarters, as a real pointer would: from (600, 400) to (200, 150) it passes (500,
  // 337.5), (400, 275) and (300, 212.5). The float divisor matters, as integer division would give
  // 0 for the first three steps.
  static void Drag(Vector2 from, Vector2 to) {
    Press(from);
    for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * (i / 4.0f));
    Release(to);
  }
};

TEST_F(ControlPlacementTest, ADragStoresTheKindsFlagAndPlaceOnlyAndEveryHalfInAnySceneShowsIt) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    // Emptied for each kind, so the count of four below covers this kind alone: its flag and X, Y
    // and Z.
    engine::SettingsStore::Get().ResetForTests();
    LoadButton(k, "Drag", {600, 400});
    Drag({600, 400}, {200, 150});
    const std::string n = k.name;
    auto& store = engine::SettingsStore::Get();
    EXPECT_EQ(store.GetString(k.flag), "true");
    EXPECT_EQ(store.GetFloat(n + "X"), 200.0f);
    EXPECT_EQ(store.GetFloat(n + "Y"), 150.0f);
    EXPECT_EQ(store.GetFloat(n + "Z"), 0.0f);
    EXPECT_EQ(store.Entries().size(), 4u) << "no other kind's keys are written";
    EXPECT_EQ(ButtonAt(), Vector2(200, 150));

    // Another scene: both halves put their own button at the stored place at once.
    for (const char* half : {"Drop", "Drag"}) {
      // Clears the objects but not the store, so the place can only come from the settings. The
      // new button is authored at (900, 500) to make a half that does nothing show up.
      engine::World::Get().Clear();
      LoadButton(k, half, {900, 500});
      EXPECT_EQ(ButtonAt(), Vector2(200, 150)) << half;
    }
    engine::World::Get().Clear();
  }
}

TEST_F(ControlPlacementTest, OnlyTheExactTextTrueMovesTheButtonAndOnlyThenTheApplierLogs) {
  // The applier's line is expected only with debug logging on; without this the silence checked
  // below would prove nothing.
  engine::Log::SetDebug(true);
  const Kind& fire = kKinds[0];
  for (const char* flag : {"", "True", "TRUE", "true ", "1", "yes"}) {
    SCOPED_TRACE(flag);
    Store(fire, {200, 150});
    // Overwrites just the flag and leaves the position keys filled, so the flag's text alone
    // decides whether the button moves.
    engine::SettingsStore::Get().SetString(fire.flag, flag);
    testing::internal::CaptureStderr();
    LoadButton(fire, "Drop", {900, 500});
    Step(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ButtonAt(), Vector2(900, 500));
    engine::World::Get().Clear();
  }
  Store(fire, {200, 150});
  // Capture must begin before the load, because LoadButton already runs the frame in which the
  // applier logs.
  testing::internal::CaptureStderr();
  LoadButton(fire, "Drop", {900, 500});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Fire_Drop: true"), std::string::npos);
  EXPECT_EQ(ButtonAt(), Vector2(200, 150));
}

TEST_F(ControlPlacementTest, ACustomisedButtonMovedByOtherMeansIsPutBackTheNextFrame) {
  const Kind& jump = kKinds[5];
  Store(jump, {320, 240});
  for (const char* half : {"Drag", "Drop"}) {
    SCOPED_TRACE(half);
    LoadButton(jump, half, {900, 500});
    // Moves the button behind the half's back; a single frame must bring it back to the stored
    // place, so a half has to apply the place repeatedly and not just on load.
    Find<engine::RectTransform>("/Canvas/Button")->SetPosition({50, 60});
    Step();
    EXPECT_EQ(ButtonAt(), Vector2(320, 240));
    engine::World::Get().Clear();
  }
}

// Uses one control anchored at the right edge and one at the left, so the reset has to respect
// anchors: Fire's offset of -150 from the right means x = 1280 - 150 = 1130.
TEST_F(ControlPlacementTest, ResetPutsEveryControlBackToItsAuthoredPlace) {
  Load(fmt::format(R"({{"name": "Canvas", {}, "children": [
      {{"name": "Fire", "components": [{{"type": "RectTransform", "fields": {{"anchorMin": [1, 0], "anchorMax": [1, 0],
         "sizeDelta": [150, 150], "anchoredPosition": [-150, 150]}}}}, {{"type": "Fire_Drop", "fields": {{"Fire": "/Canvas/Fire"}}}}]}},
      {{"name": "Stick", "components": [{{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [0, 0],
         "sizeDelta": [220, 220], "anchoredPosition": [170, 170]}}}}, {{"type": "Movement_Drop", "fields": {{"Movement": "/Canvas/Stick"}}}}]}},
      {{"name": "Screen", "components": [{{"type": "ControlLayoutScreen"}}]}}]}})",
                   uitest::kCanvas));
  // This frame runs before anything is stored, while both buttons still stand where they were
  // authored.
  Step();
  Store(kKinds[0], {300, 500});
  Store(kKinds[6], {900, 400});
  Step(2);
  auto at = [](const char* path) { return Find<engine::RectTransform>(path)->position(); };
  // Confirms that the stored places took hold; otherwise the checks after the reset would pass
  // without it doing anything.
  ASSERT_EQ(at("/Canvas/Fire"), Vector2(300, 500));
  ASSERT_EQ(at("/Canvas/Stick"), Vector2(900, 400));

  Find<game::ControlLayoutScreen>("/Canvas/Screen")->ResetLayout();
  Step(2);
  EXPECT_EQ(at("/Canvas/Fire"), Vector2(1280 - 150, 150));
  EXPECT_EQ(at("/Canvas/Stick"), Vector2(170, 170));
  // Any text but "true" will do, since no other value moves a button.
  EXPECT_NE(engine::SettingsStore::Get().GetString("Customized1"), "true");
  EXPECT_NE(engine::SettingsStore::Get().GetString("Customized7"), "true");
  // Further frames catch a half that would put the old place back after the reset.
  Step(3);
  EXPECT_EQ(at("/Canvas/Fire"), Vector2(1280 - 150, 150)) << "and it stays there";
}

TEST_F(ControlPlacementTest, AControlDroppedOutsideASmallerWindowStaysWhollyOnItAndReturnsWhenItGrows) {
  const Kind& fire = kKinds[0];
  // Scaled with the window, as the combat HUD is.
  const char* hudCanvas = R"("components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}])";
  LoadButton(fire, "Drop", {640, 360}, hudCanvas);
  // At 1280 x 720 the 100 x 100 button fits here exactly as stored: its far edges reach 1270 and
  // 710, so no clamping is expected yet.
  Store(fire, {1220, 660});
  Step();
  EXPECT_EQ(ButtonAt(), Vector2(1220, 660));

  struct Case {
    int w, h;
    const char* notch;
  };
  // Covers a smaller window, a portrait one, a wide one with a notch and a small one with rounded
  // corners. The cases follow one another in the same scene, so each also tests the change from
  // the one before.
  for (const Case& c : {Case{800, 600, "none"}, Case{720, 1280, "none"}, Case{1560, 720, "notch"}, Case{400, 300, "rounded"}}) {
    SCOPED_TRACE(fmt::format("{}x{} {}", c.w, c.h, c.notch));
    engine::Screen::SetSize(c.w, c.h);
    ASSERT_TRUE(engine::ScreenFacts::Simulate(c.notch));
    Step(3);
    const engine::Rect safe = engine::ScreenFacts::SafeArea();
    // Checks all four corners against the safe area, not just the pivot, because a button whose
    // centre is inside can still hang over the edge. The 0.01 allows for float rounding.
    for (Vector2 corner : Find<engine::RectTransform>("/Canvas/Button")->GetWorldCorners()) {
      EXPECT_GE(corner.x, safe.x - 0.01f);
      EXPECT_LE(corner.x, safe.x + safe.width + 0.01f);
      EXPECT_GE(corner.y, safe.y - 0.01f);
      EXPECT_LE(corner.y, safe.y + safe.height + 0.01f);
    }
  }
  // Clamping changes only what is shown. Had it written the clamped place back, the button could
  // not return to (1220, 660) once the window grows again.
  EXPECT_EQ(engine::SettingsStore::Get().GetFloat("FireX"), 1220.0f) << "the stored place is kept";
  engine::ScreenFacts::Reset();
  engine::Screen::SetSize(1280, 720);
  Step(3);
  EXPECT_EQ(ButtonAt(), Vector2(1220, 660));
}

TEST_F(ControlPlacementTest, ADragIntoACornerStoresAPlaceThatKeepsTheWholeButtonOnScreen) {
  const Kind& fire = kKinds[0];
  LoadButton(fire, "Drag", {600, 400});
  // The target lies nearer the edges than half the button's size of 50, so x rises from 3 to 50
  // and y falls from 716 to 720 - 50 = 670. The clamped numbers are stored, not the pointer's.
  Drag({600, 400}, {3, 716});
  EXPECT_EQ(ButtonAt(), Vector2(50, 670));
  EXPECT_EQ(engine::SettingsStore::Get().GetFloat("FireX"), 50.0f);
  EXPECT_EQ(engine::SettingsStore::Get().GetFloat("FireY"), 670.0f);
}

TEST_F(ControlPlacementTest, TheLayoutScreenTakesThePlaceOfThePanelItOpensFromAndGivesItBack) {
  Load(fmt::format(R"({{"name": "Canvas", {}, "children": [
      {{"name": "Pause", "components": [{{"type": "RectTransform"}}]}},
      {{"name": "Layout", "active": false, "components": [{{"type": "ControlLayoutScreen", "fields": {{"backdrop": "/Canvas/Layout/Still"}}}}],
        "children": [{{"name": "Still"}}]}}]}})",
                   uitest::kCanvas));
  Step();
  auto* screen = uitest::UiTest::Object("/Canvas/Layout")->GetComponent<game::ControlLayoutScreen>();
  // The screen is called while its own object is still inactive. It is given the path of the panel
  // it replaces and has to bring that same panel back on Esc.
  screen->OpenFrom("/Canvas/Pause");
  Step();
  EXPECT_FALSE(Object("/Canvas/Pause")->activeSelf());
  EXPECT_TRUE(Object("/Canvas/Layout")->activeSelf());
  EXPECT_TRUE(Object("/Canvas/Layout/Still")->activeSelf()) << "no flight runs behind this scene";
  // The key is held for one frame and released in the next, so the screen sees a complete press.
  engine::Input::ScriptKey(engine::KeyCode::Escape, true);
  Step();
  engine::Input::ScriptKey(engine::KeyCode::Escape, false);
  Step();
  EXPECT_TRUE(Object("/Canvas/Pause")->activeSelf());
  EXPECT_FALSE(Object("/Canvas/Layout")->activeSelf());
}

}  // namespace

namespace {

// Loading itself must throw. One half is wired properly and one is not, so the exact message shows
// that the check passes over the good one and names the file, object, component and field of the
// bad one.
TEST_F(ControlPlacementTest, TheContentCheckNamesAHalfWithNoButton) {
  try {
    Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Placed", "components": [{"type": "RectTransform"}, {"type": "Fire_Drop", "fields": {"Fire": "/Canvas/Placed"}}]},
        {"name": "Loose", "components": [{"type": "RectTransform"}, {"type": "Gernade_Drag"}]}]})");
    FAIL() << "a half with no button loaded";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "test.json: /Canvas/Loose: Gernade_Drag.Gernade: no button to place");
  }
}

}  // namespace
