/*
 * Plays scripted mouse, touch, key and button input against small JSON scenes and checks which
 * callbacks the widgets make, in what order and with which values. The click tests share one path:
 * load a scene, run a frame, send input through the fixture's helpers, then read what the recorder
 * on the probe object collected. Scenes built on kCanvas have one canvas unit per pixel, so the
 * sizes in the JSON give the pixel positions to click. Other tests run panel animations with time
 * stopped or cut short, and the last two expect loading to throw an error that names the faulty
 * object and field.
 */
#include "UiFixture.h"

#include <functional>

#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualStick.h"

namespace uitest {
namespace {

using engine::Vector2;

// A 200x100 button in the middle of the screen (300..500, 250..350), bound to the
// recorder, and a hidden full-screen overlay above it.
const std::string kButtonScene = std::string(R"({"name": "Canvas", )") + kCanvas + R"j(, "children": [
  {"name": "Probe", "components": [{"type": "Recorder"}]},
  {"name": "Button", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
    {"type": "Image"},
    {"type": "Button", "fields": {"onClickTargets": ["/Canvas/Probe", "/Canvas/Probe", "/Canvas/Probe"],
                                  "onClickCalls": ["Recorder.Hit", "Recorder.Count(3)", "Recorder.Name(go)"]}}]},
  {"name": "Overlay", "active": false, "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}]}
]})j";

TEST_F(UiTest, PressAndReleaseOnAButtonCallsItsBindingsOnceInOrder) {
  Load(kButtonScene);
  Step();
  auto* probe = Find<Recorder>("/Canvas/Probe");
  Press({400, 300});
  EXPECT_TRUE(probe->calls.empty());  // a click is the release
  // Ten pixels from the press but still inside the button, so the small move does not spoil the
  // click.
  Release({410, 310});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit", "Count 3", "Name go"}));
  // Idle frames after the release must not call the bindings again.
  Step(3);
  EXPECT_EQ(probe->calls.size(), 3u);
}

// A mouse no device has told of (a headless run has none) stands at the origin and hovers
// over nothing there; once it moves it does.
TEST_F(UiTest, OnlyAMouseTheDeviceToldOfHovers) {
  // The button fills the screen, origin included, so a mouse wrongly believed to stand at (0, 0)
  // would already highlight it.
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Wide", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image"}, {"type": "Button"}]}]})");
  auto* image = Find<engine::Image>("/Canvas/Wide");
  auto* button = Find<engine::Button>("/Canvas/Wide");
  Step(2);
  EXPECT_EQ(image->tint(), button->normalColor);
  // This goes in as a device report, unlike the fixture's scripted pointer. The exact position
  // does not matter, as the button is everywhere.
  engine::InputFeed::MouseMove({5, 5});
  Step();
  EXPECT_EQ(image->tint(), button->highlightedColor);
}

TEST_F(UiTest, APressThatLeavesTheButtonIsNoClick) {
  Load(kButtonScene);
  Step();
  auto* probe = Find<Recorder>("/Canvas/Probe");
  Press({400, 300});
  // The button ends at x = 500, so both the move and the release at 600 are outside it.
  MoveTo({600, 300});
  Release({600, 300});
  EXPECT_TRUE(probe->calls.empty());
  // Nor is a press elsewhere released on the button.
  Press({100, 100});
  MoveTo({400, 300});
  Release({400, 300});
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(UiTest, ShownOverlayTakesTheClicksMeantForWhatLiesBeneath) {
  Load(kButtonScene);
  Step();
  auto* probe = Find<Recorder>("/Canvas/Probe");
  // The overlay has an image but no button, and still takes the click: being a later sibling, it
  // is drawn above the button.
  Object("/Canvas/Overlay")->SetActive(true);
  Click({400, 300});
  EXPECT_TRUE(probe->calls.empty());
  // The same click with the overlay hidden gives the three bound calls, which shows that the
  // overlay alone held them back.
  Object("/Canvas/Overlay")->SetActive(false);
  Click({400, 300});
  EXPECT_EQ(probe->calls.size(), 3u);
}

// A panel that scales in starts at scale 0: until it grows it covers nothing.
TEST_F(UiTest, APanelScaledToNothingLetsTapsThrough) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Probe", "components": [{"type": "Recorder"}]},
    {"name": "Button", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"},
      {"type": "Button", "fields": {"onClickTargets": ["/Canvas/Probe"], "onClickCalls": ["Recorder.Hit"]}}]},
    {"name": "Panel", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [100, -100]}},
      {"type": "Image"}, {"type": "PanelAnimation", "fields": {"clip": "ScaleIn"}}]}]})");
  Step();
  // Shown between frames, as a LateUpdate would: the next frame's tap meets it at scale 0.
  Object("/Canvas/Panel")->SetActive(true);
  // Enabling the panel must set scale 0 at once, with no frame run in between. Without that the
  // click below would not test a panel of zero size, so the test stops here if it fails.
  ASSERT_EQ(Object("/Canvas/Panel")->transform().localScale().x, 0.0f);
  Click({400, 300});
  EXPECT_EQ(Find<Recorder>("/Canvas/Probe")->calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(UiTest, ClicksWorkWhilePausedAndNotWhenNotInteractable) {
  Load(kButtonScene);
  Step();
  auto* probe = Find<Recorder>("/Canvas/Probe");
  // Scale 0 pauses the game; input and widgets must go on working, or a pause menu could not be
  // used.
  engine::Time::SetTimeScale(0);
  Click({400, 300});
  EXPECT_EQ(probe->calls.size(), 3u);
  Find<engine::Button>("/Canvas/Button")->interactable = false;
  Click({400, 300});
  // Time is still stopped, but the click before this one worked in the same state, so the flag
  // alone makes the difference.
  EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(UiTest, RuntimeListenersRunAfterTheBindingsAndCanBeRemoved) {
  Load(kButtonScene);
  Step();
  auto* button = Find<engine::Button>("/Canvas/Button");
  auto* probe = Find<Recorder>("/Canvas/Probe");
  button->onClick.AddListener([&](const std::any&) { probe->calls.push_back("listener"); });
  Click({400, 300});
  // The bindings append their three entries first, so a listener that runs after them is last in
  // the list.
  EXPECT_EQ(probe->calls.back(), "listener");
  button->onClick.RemoveAllListeners();
  Click({400, 300});
  // The first click adds four entries, three bindings and the listener; the second adds only the
  // three bindings, which makes seven.
  EXPECT_EQ(probe->calls.size(), 7u);  // the bound calls stay
  EXPECT_EQ(probe->calls.back(), "Name go");
}

// Two canvases, each with two overlapping full-screen buttons naming themselves: the
// click goes to the last drawn, and a change between frames to what is drawn last moves it.
TEST_F(UiTest, TheClickFollowsChangesToWhatIsDrawnOnTop) {
  // Writes the JSON of one canvas holding buttons A and B, with B last and so on top. Each button
  // passes its own name to the recorder: canvas("Low", 0) binds Recorder.Name(LowB) to its B,
  // which is recorded as "Name LowB".
  auto canvas = [](const std::string& name, int order) {
    auto button = [&](const std::string& b) {
      return R"({"name": ")" + b + R"(", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClickTargets": ["/Probe"], "onClickCalls": ["Recorder.Name()" + name + b +
             R"x()"]}}]})x";
    };
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "fields": {"screenMatchMode":
      "ConstantPixelSize", "sortingOrder": )" + std::to_string(order) + R"(}}], "children": [)" + button("A") + ", " +
           button("B") + "]}";
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* expected;
  };
  // The scene is loaded once, so each change builds on the ones before and the order of the cases
  // matters. Low keeps its sorting order of 5, above High's 1, from the second case on. Moving its
  // B to the front puts A on top, and hiding A brings B back. With Low switched off, High's B
  // answers, until Low's B becomes the last child of High; it keeps its binding, so the call still
  // says LowB.
  const Case cases[] = {
      {"as loaded", [] {}, "Name HighB"},
      {"sorting orders swapped", [] { Find<engine::Canvas>("/Low")->sortingOrder = 5; }, "Name LowB"},
      {"siblings reordered", [] { Object("/Low/B")->transform().SetSiblingIndex(0); }, "Name LowA"},
      {"top button hidden", [] { Object("/Low/A")->SetActive(false); }, "Name LowB"},
      {"top canvas switched off", [] { Find<engine::Canvas>("/Low")->SetEnabled(false); }, "Name HighB"},
      {"button moved under the other canvas",
       [] { Object("/Low/B")->transform().SetParent(&Object("/High")->transform(), false); }, "Name LowB"},
  };
  Load(R"({"name": "Probe", "components": [{"type": "Recorder"}]}, )" + canvas("Low", 0) + ", " + canvas("High", 1));
  Step();
  auto* probe = Find<Recorder>("/Probe");
  for (const Case& c : cases) {
    c.change();
    Click({400, 300});
    // Calling back() on an empty vector is undefined, so the test must stop here when no click has
    // been recorded.
    ASSERT_FALSE(probe->calls.empty()) << c.what;
    EXPECT_EQ(probe->calls.back(), c.expected) << c.what;
  }
}

// The pointer events of a frame meet the widgets where the new screen puts them.
TEST_F(UiTest, AClickRightAfterAResizeFindsTheButtonWhereTheNewScreenPutsIt) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Probe", "components": [{"type": "Recorder"}]},
    {"name": "Corner", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 100]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClickTargets": ["/Canvas/Probe"], "onClickCalls": ["Recorder.Hit"]}}]}]})");
  Step();
  // The button is pinned to the top-right corner, so it moves from x 700..800 to 900..1000. No
  // frame is run between the resize and the press: (950, 550) hits only if the layout is brought
  // up to date before the pointer events are handed out.
  engine::Screen::SetSize(1000, 600);
  Click({950, 550});
  EXPECT_EQ(Find<Recorder>("/Canvas/Probe")->calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(UiTest, TouchesClickToo) {
  Load(kButtonScene);
  Step();
  engine::Input::ScriptTouch(0, {400, 300}, true);
  Step();
  engine::Input::ScriptTouch(0, {400, 300}, false);
  Step();
  // Three entries are the button's three bindings for one click; a touch that also counted as a
  // mouse click would give six.
  EXPECT_EQ(Find<Recorder>("/Canvas/Probe")->calls.size(), 3u);
}

// A 400x40 slider from x = 200 to 600, range 0..10, bound to the recorder.
const std::string kSliderScene = std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
  {"name": "Probe", "components": [{"type": "Recorder"}]},
  {"name": "Slider", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}},
    {"type": "Image"},
    {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 5, "fillRect": "/Canvas/Slider/Fill",
       "onValueChangedTargets": ["/Canvas/Probe"], "onValueChangedCalls": ["Recorder.Value"]}}],
   "children": [{"name": "Fill", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
     {"type": "Image"}]}]}
]})";

TEST_F(UiTest, SliderCallsItsBindingWithEachNewValueOnly) {
  Load(kSliderScene);
  Step();
  auto* probe = Find<Recorder>("/Canvas/Probe");
  auto* slider = Find<engine::Slider>("/Canvas/Slider");
  EXPECT_TRUE(probe->values.empty());  // the authored value is no change
  // The value is the pointer's share of the width times the range: (300 - 200) / 400 * 10 = 2.5,
  // and likewise 7.5 at x = 500. Past the right edge it is held at 10.
  Press({300, 300});                   // a quarter along
  MoveTo({300, 305});                  // same value
  MoveTo({500, 300});
  MoveTo({900, 300});                  // past the end
  Release({900, 300});
  EXPECT_EQ(probe->values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
  // Setting the value from code follows the same rule as dragging. It is already 10, and the
  // second 4 repeats the first, so these three calls add a single entry.
  slider->SetValue(10);
  slider->SetValue(4);
  slider->SetValue(4);
  EXPECT_EQ(probe->values.back(), 4.0f);
  EXPECT_EQ(probe->values.size(), 4u);
  Step();
  // The fill shows the value as its right anchor: 4 in a range of 0 to 10 is 0.4 of the width.
  EXPECT_FLOAT_EQ(Find<engine::RectTransform>("/Canvas/Slider/Fill")->anchorMax.x, 0.4f);
}

TEST_F(UiTest, DraggingASliderInAClickableRowDoesNotClickTheRow) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Probe", "components": [{"type": "Recorder"}]},
    {"name": "Row", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [700, 100]}}, {"type": "Image"},
      {"type": "Button", "fields": {"onClickTargets": ["/Canvas/Probe"], "onClickCalls": ["Recorder.Hit"]}}],
     "children": [{"name": "Slider", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}}, {"type": "Image"},
       {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 5,
          "onValueChangedTargets": ["/Canvas/Probe"], "onValueChangedCalls": ["Recorder.Value"]}}]}]}
  ]})");
  Step();
  auto* probe = Find<Recorder>("/Canvas/Probe");
  // This point is on the slider and also on the row behind it, which spans x 50..750. The press
  // must go to the slider alone.
  Press({300, 300});
  MoveTo({500, 300});
  // The release is over the row too, so press and release would make a click on it if the slider
  // had not taken the gesture.
  Release({500, 300});
  EXPECT_EQ(probe->values, (std::vector<float>{2.5f, 7.5f}));
  EXPECT_TRUE(probe->calls.empty());
  // x = 100 is inside the row but left of the slider, which starts at 200.
  Click({100, 300});  // the row beside the slider still clicks
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(UiTest, DragEventsArriveInOrderWithPositions) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Handle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
                                      {"type": "Image"}, {"type": "Recorder"}]}]})");
  Step();
  // The recorder sits on the dragged object itself, because drag events go to a handler there and
  // not through bindings.
  auto* r = Find<Recorder>("/Canvas/Handle");
  Press({400, 300});
  MoveTo({402, 300});  // within the drag threshold
  MoveTo({420, 300});
  MoveTo({450, 310});
  MoveTo({450, 310});  // no move, no event
  Release({460, 320});
  using Ev = std::pair<std::string, Vector2>;
  // The drag begins where the pointer first passes the threshold, not at the press, and the first
  // drag event comes with it at the same position. A release at a new place gives one more drag
  // before the end, so a handler that follows drags alone still gets the final position.
  EXPECT_EQ(r->drags, (std::vector<Ev>{{"begin", {420, 300}}, {"drag", {420, 300}}, {"drag", {450, 310}},
                                       {"drag", {460, 320}}, {"end", {460, 320}}}));
}

// Both bindings are written without an argument, so the toggle hands them its new state. The panel
// starts hidden, which lets the first click show that true arrived and the second that false did.
TEST_F(UiTest, ToggleFlipsOnClickAndCallsWithItsState) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Probe", "components": [{"type": "Recorder"}]},
    {"name": "Panel", "active": false},
    {"name": "Toggle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [50, 50]}}, {"type": "Image"},
      {"type": "Toggle", "fields": {"onValueChangedTargets": ["/Canvas/Probe", "/Canvas/Panel"],
                                    "onValueChangedCalls": ["Recorder.Flag", "GameObject.SetActive"]}}]}]})");
  Step();
  Click({400, 300});
  EXPECT_TRUE(Find<engine::Toggle>("/Canvas/Toggle")->isOn);
  EXPECT_TRUE(Object("/Canvas/Panel")->activeSelf());
  Click({400, 300});
  EXPECT_EQ(Find<Recorder>("/Canvas/Probe")->calls, (std::vector<std::string>{"Flag on", "Flag off"}));
  EXPECT_FALSE(Object("/Canvas/Panel")->activeSelf());
}

// The stick is 200 across, centred at (200, 200); the keys give full deflection.
TEST_F(UiTest, KeyboardAndOnScreenStickGiveTheSameAxes) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200],
                                           "anchoredPosition": [200, 200]}},
      {"type": "Image"}, {"type": "VirtualStick", "fields": {"handle": "/Canvas/Stick/Knob"}}],
     "children": [{"name": "Knob", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}}, {"type": "Image"}]}]}]})");
  Step();
  struct Case {
    engine::KeyCode key;
    Vector2 drag;  // where the finger goes
    float x, y;
  };
  const Case cases[] = {
      {engine::KeyCode::D, {400, 200}, 1, 0},
      {engine::KeyCode::A, {0, 200}, -1, 0},
      {engine::KeyCode::W, {200, 350}, 0, 1},
      {engine::KeyCode::S, {200, 100}, 0, -1},
  };
  // Runs each direction twice, first by key and then by stick, and compares the two readings with
  // each other and with the expected axes.
  for (const Case& c : cases) {
    engine::Input::ScriptKey(c.key, true);
    Step();
    float keyX = engine::Input::GetAxis("Mouse X"), keyY = engine::Input::GetAxis("Mouse Y");
    // The key is let go, and the axis checked to be back at 0, before the stick is touched, so
    // that the two sources cannot mix.
    engine::Input::ScriptKey(c.key, false);
    Step();
    EXPECT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f);

    // The press is at the stick's centre, so holding it gives no deflection until the pointer
    // moves.
    Press({200, 200});
    EXPECT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f);
    // The stick's radius is 100. The D drag ends 200 from the centre and still reads 1, since
    // deflection is limited to the rim, while the S drag ends exactly on the rim.
    MoveTo(c.drag);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), keyX);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), keyY);
    EXPECT_FLOAT_EQ(keyX, c.x);
    EXPECT_FLOAT_EQ(keyY, c.y);
    Release(c.drag);
    EXPECT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(engine::Input::GetAxis("Mouse Y"), 0.0f);
  }
  // Half way out is half deflection; the knob follows.
  Press({250, 200});
  // Deflection is measured from the stick's centre and not from where the finger landed: 50 of the
  // radius of 100 gives 0.5 right at the press.
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0.5f);
  Step();
  EXPECT_EQ(Find<engine::RectTransform>("/Canvas/Stick/Knob")->position(), Vector2(250, 200));
}

// Fingers on the stick (200 across, centred at (200, 200)) and the fire button at (600, 200).
TEST_F(UiTest, EachFingerKeepsWhatItPressesUntilItLifts) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200],
                                           "anchoredPosition": [200, 200]}},
      {"type": "Image"}, {"type": "VirtualStick"}]},
    {"name": "Fire", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [600, 200]}},
      {"type": "Image"}, {"type": "VirtualButton"}]}]})");
  Step();
  struct Touch {
    int finger;
    Vector2 at;
    bool down;  // false: lifts there
    bool fire;  // Fire1 held afterwards
    float x;    // Mouse X afterwards
  };
  const Vector2 fire(600, 200);
  // On the stick, Mouse X is (x - 200) / 100, so x = 300 reads 1 and x = 250 reads 0.5. Input is
  // not reset between cases, so each case must end with both of its fingers lifted, or a held
  // finger would leak into the next.
  const std::vector<std::vector<Touch>> cases = {
      // Two fingers on fire: it is held until both lift, in either order.
      {{0, fire, true, true, 0}, {1, fire, true, true, 0}, {0, fire, false, true, 0}, {1, fire, false, false, 0}},
      {{0, fire, true, true, 0}, {1, fire, true, true, 0}, {1, fire, false, true, 0}, {0, fire, false, false, 0}},
      // A second finger on the stick neither steers it nor lets it go.
      {{0, {300, 200}, true, false, 1}, {1, {150, 200}, true, false, 1}, {1, {100, 200}, true, false, 1},
       {0, {250, 200}, true, false, 0.5f}, {1, {100, 200}, false, false, 0.5f}, {0, {250, 200}, false, false, 0}},
      // When the steering finger lifts the stick re-centres; the other still does not steer it.
      {{0, {300, 200}, true, false, 1}, {1, {150, 200}, true, false, 1}, {0, {300, 200}, false, false, 0},
       {1, {100, 200}, true, false, 0}, {1, {100, 200}, false, false, 0}},
      // Steering and firing at once.
      {{0, {300, 200}, true, false, 1}, {1, fire, true, true, 1}, {0, {250, 200}, true, true, 0.5f},
       {1, fire, false, false, 0.5f}, {0, {250, 200}, false, false, 0}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    for (std::size_t i = 0; i < cases[c].size(); ++i) {
      const Touch& t = cases[c][i];
      // Sending a finger again with down still true moves it; down false lifts it at that place.
      engine::Input::ScriptTouch(t.finger, t.at, t.down);
      // One frame for each touch, so that every check sees the effect of a single change.
      Step();
      EXPECT_EQ(engine::Input::GetButton("Fire1"), t.fire) << "case " << c << ", touch " << i;
      EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), t.x) << "case " << c << ", touch " << i;
    }
  }
}

// Reads the fire button where game code does, in Update, and notes the frames it went
// down and up.
class FireReader : public engine::Component {
  VORNAL_COMPONENT(FireReader)
 public:
  // Set by the test's loop and read by the component, which stamps each press and release with the
  // number of the frame that saw it.
  static inline int frame = 0;
  std::vector<int> downs, ups, lateDowns, lateUps;
  void Update() override { Read(downs, ups); }
  // Kept in lists of its own, so the test can tell whether a press read in Update is still
  // reported later in the same frame.
  void LateUpdate() override { Read(lateDowns, lateUps); }

 private:
  // Asks for the change and not for the held state: a button that stays down for several frames
  // must add one entry, and a second one would show up as a longer list.
  static void Read(std::vector<int>& down, std::vector<int>& up) {
    if (engine::Input::GetButtonDown("Fire1")) down.push_back(frame);
    if (engine::Input::GetButtonUp("Fire1")) up.push_back(frame);
  }
};

// However the fire button is pressed (fed between frames by a script or a test, or by a
// finger on the on-screen button, held or tapped quicker than a frame), the game code
// reads it as down exactly once, in the frame after the press, and as up once; the
// frame's late update reads the same.
TEST_F(UiTest, APressOfTheFireButtonIsReadOnceHoweverItComes) {
  if (!engine::Registry::Has("FireReader")) engine::RegisterComponent<FireReader>();
  const Vector2 fire(600, 200);
  // These two build the action that a case runs for its press or release: one sets Fire1 directly,
  // the other puts a finger on the on-screen button or lifts it.
  auto script = [](bool held) { return [held] { engine::Input::ScriptButton("Fire1", held); }; };
  auto finger = [fire](bool down) { return [fire, down] { engine::Input::ScriptTouch(0, fire, down); }; };
  struct Case {
    const char* what;
    std::function<void()> press, release;
    bool tap;  // let go before the next frame
    std::vector<int> downs, ups;
  } cases[] = {
      {"fed between frames", script(true), script(false), false, {2}, {4}},
      {"fed and let go between frames", script(true), script(false), true, {2}, {2}},
      {"a finger held on the button", finger(true), finger(false), false, {2}, {4}},
      {"a finger's tap quicker than a frame (the touch lasts a frame)", finger(true), finger(false), true, {2}, {3}},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, not for each case, so the world and the input are
    // cleared here. Loading again also gives a new reader with empty lists.
    engine::World::Get().Clear();
    engine::Input::Reset();
    Load(std::string(R"({"name": "Reader", "components": [{"type": "FireReader"}]}, {"name": "Canvas", )") + kCanvas +
         R"(, "children": [{"name": "Fire", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [600, 200]}},
      {"type": "Image"}, {"type": "VirtualButton"}]}]})");
    // Input is fed before the frame of the same number runs. A held press goes in before frame 2
    // and its release before frame 4, so they are read as {2} and {4}. For a tap both go in before
    // frame 2: the scripted one is read down and up in frame 2, while the finger's comes up in
    // frame 3.
    for (FireReader::frame = 0; FireReader::frame < 6; ++FireReader::frame) {
      if (FireReader::frame == 2) c.press();
      if (FireReader::frame == (c.tap ? 2 : 4)) c.release();
      Step();
    }
    auto* reader = Find<FireReader>("/Reader");
    EXPECT_EQ(reader->downs, c.downs) << c.what;
    EXPECT_EQ(reader->ups, c.ups) << c.what;
    EXPECT_EQ(reader->lateDowns, c.downs) << c.what;
    EXPECT_EQ(reader->lateUps, c.ups) << c.what;
  }
}

TEST_F(UiTest, PanelAnimationsPlayWhilePaused) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Panel", "active": false, "components": [{"type": "RectTransform"},
      {"type": "PanelAnimation", "fields": {"clip": "ScaleIn", "duration": 0.5}}]}]})");
  Step();
  // With scaled time standing still, any growth of the panel below has to come from unscaled time.
  engine::Time::SetTimeScale(0);
  engine::GameObject* panel = Object("/Canvas/Panel");
  panel->SetActive(true);
  EXPECT_EQ(panel->transform().localScale().x, 0.0f);
  // Fifteen frames are 0.25 s, half of the clip's 0.5 s, and the panel must be past half its size
  // by then.
  Step(15);
  EXPECT_GT(panel->transform().localScale().x, 0.5f);
  // That makes 35 frames in all, more than the 30 the clip lasts, so the scale must have settled
  // at exactly 1.
  Step(20);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
  panel->GetComponent<engine::PanelAnimation>()->Play("FadeOut");
  // One frame more than the 30 that make up 0.5 s, so the clip is sure to have ended.
  Step(31);
  EXPECT_FALSE(panel->activeSelf());  // hidden at the end
}

// Switching to a clip of the other kind half-way leaves the panel full size and opaque.
TEST_F(UiTest, APanelAnimationCutShortLeavesNothingHalfWay) {
  const std::pair<const char*, const char*> cases[] = {
      {"ScaleIn", "FadeOut"}, {"ScaleOut", "FadeIn"}, {"FadeOut", "ScaleIn"}, {"FadeIn", "ScaleOut"}};
  for (auto [first, second] : cases) {
    engine::World::Get().Clear();
    // The panel does not play on enable, so only the two clips of the case run.
    Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"},
        {"type": "PanelAnimation", "fields": {"duration": 0.5, "playOnEnable": false}}]}]})");
    engine::GameObject* panel = Object("/Canvas/Panel");
    auto* animation = panel->GetComponent<engine::PanelAnimation>();
    animation->Play(first);
    // Ten frames are a third of the 30-frame clip, so the first one is cut off with the scale or
    // the opacity part of the way.
    Step(10);
    animation->Play(second);
    Step(31);
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    // This holds for a second clip that shrinks or fades the panel out as well: once it has ended,
    // the scale and the opacity are back at 1, ready for the next time the panel is shown.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f) << first << " then " << second;
    // A panel without a group has nothing that fades it, so it counts as opaque.
    EXPECT_FLOAT_EQ(group ? group->alpha : 1.0f, 1.0f) << first << " then " << second;
  }
}

TEST_F(UiTest, ContentCheckNamesBadBindings) {
  struct Case {
    const char* call;
    const char* message;
  };
  // Each case breaks a different rule: an unknown operation, a component the target lacks, an
  // argument of the wrong type, one too many, one missing, and text without a dot. Recorder.Value
  // is accepted on a slider, which supplies the number, but a button's click has none to give, so
  // there it must be written in the binding.
  const Case cases[] = {
      {"Recorder.Jump", "'Recorder.Jump': Recorder has no operation Jump"},
      {"Missing.Hit", "'Missing.Hit': /Canvas/Probe has no component Missing"},
      {"Recorder.Count(many)", "'Recorder.Count(many)': the argument must be a whole number"},
      {"Recorder.Hit(1)", "'Recorder.Hit(1)': Hit takes no argument"},
      {"Recorder.Value", "'Recorder.Value': Value needs a number as its argument"},
      {"just text", "'just text' is not Component.Operation"},
  };
  for (const Case& c : cases) {
    engine::World::Get().Clear();
    std::string scene = std::string(R"({"name": "Canvas", "children": [
      {"name": "Probe", "components": [{"type": "Recorder"}]},
      {"name": "B", "components": [{"type": "Button", "fields": {"onClickTargets": ["/Canvas/Probe"], "onClickCalls": [")") +
                        c.call + R"("]}}]}]})";
    try {
      Load(scene);
      // Reached only when loading did not throw. It records a failure and lets the loop go on to
      // the other cases.
      ADD_FAILURE() << "accepted " << c.call;
    } catch (const engine::ContentError& e) {
      std::string what = e.what();
      // The message must lead to the exact spot: the object's path, the field and the position in
      // its list.
      EXPECT_NE(what.find("/Canvas/B: Button.onClickCalls[0]: "), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

// A misspelt choice of a widget fails the content check, naming the object and the field.
TEST_F(UiTest, ContentCheckNamesUnknownChoices) {
  struct Case {
    const char* component;
    const char* message;
  };
  // For the last three only the start of the message is compared, so the list of allowed choices
  // can grow without changing this test.
  const Case cases[] = {
      {R"({"type": "Text", "fields": {"alignment": "MiddleCentre"}})", "/Canvas/W: Text.alignment: unknown alignment 'MiddleCentre'"},
      {R"({"type": "Image", "fields": {"fillMethod": "Radial360"}})", "/Canvas/W: Image.fillMethod: must be"},
      {R"({"type": "Slider", "fields": {"direction": "Up"}})", "/Canvas/W: Slider.direction: must be"},
      {R"({"type": "PanelAnimation", "fields": {"clip": "FadeIm"}})", "/Canvas/W: PanelAnimation.clip: must be"},
  };
  for (const Case& c : cases) {
    engine::World::Get().Clear();
    try {
      Load(std::string(R"({"name": "Canvas", "children": [{"name": "W", "components": [)") + c.component + "]}]}");
      ADD_FAILURE() << "accepted " << c.component;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace uitest
