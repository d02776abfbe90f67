/*
 * Checks keyboard control of menus: arrows move a selection between widgets, Enter presses the
 * selected one, Esc presses the back button of the top panel, and a highlight appears for keys and
 * goes away for the mouse. The scene is loaded from text with fixed positions, so the nearest
 * widget in a direction can be worked out by hand. SetUp records each button press by name, and
 * Tap plays a key through the scripted input, after which tests compare the selection, the record
 * of presses and the highlight.
 */
#include "game/menus/MenuNavigator.h"

#include "MenusFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Input::ScriptKey;
using engine::KeyCode;

// A main panel with a column of two buttons and one to their right, a slider below,
// and a dialog over it with one button; Esc on the main panel presses Quit.
constexpr const char* kScene = R"({"objects": [
  {"name": "Nav", "components": [{"type": "MenuNavigator", "fields": {
     "panels": ["/Canvas/Main", "/Canvas/Dialog"], "backButtons": ["/Canvas/Main/Quit", "/Canvas/Dialog/Ok"],
     "defaultWidgets": ["/Canvas/Main/Play"], "highlight": "/Canvas/Highlight"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"screenMatchMode": "ConstantPixelSize"}}], "children": [
    {"name": "Main", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
     "children": [
      {"name": "Quit", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 40], "anchoredPosition": [-100, 100]}},
                                      {"type": "Image"}, {"type": "Button"}]},
      {"name": "Play", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 40], "anchoredPosition": [-100, 0]}},
                                      {"type": "Image"}, {"type": "Button"}]},
      {"name": "Side", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 40], "anchoredPosition": [150, 10]}},
                                      {"type": "Image"}, {"type": "Button"}]},
      {"name": "Volume", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 30], "anchoredPosition": [-100, -100]}},
                                        {"type": "Image"}, {"type": "Slider", "fields": {"value": 0.5}}]},
      {"name": "Stat", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 30], "anchoredPosition": [-100, -200]}},
                                      {"type": "Image"}, {"type": "Slider", "fields": {"interactable": false}}]}]},
    {"name": "Dialog", "active": false, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}}],
     "children": [{"name": "Ok", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 40]}},
                                                {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Highlight", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"raycastTarget": false}}]}]}]})";

class MenuNavigatorTest : public menutest::Menus {
 protected:
  // The base fixture comes first, then the UI and a screen size, then the scene. With the canvas
  // at constant pixel size, the positions in the scene text are pixels from the centre of an 800
  // by 600 screen.
  void SetUp() override {
    menutest::Menus::SetUp();
    engine::StartUi();
    engine::Screen::SetSize(800, 600);
    engine::Content::LoadSceneText(kScene, "nav.json");
    nav = engine::FindObjectOfType<game::MenuNavigator>();
    for (const char* name : {"Quit", "Play", "Side", "Ok"}) {
      auto* b = engine::World::Get().Find(std::string(name) == "Ok" ? "/Canvas/Dialog/Ok" : "/Canvas/Main/" + std::string(name));
      // "Ok" sits in a dialog that starts inactive, so when the path lookup gives nothing the
      // search goes down from the canvas instead.
      if (!b) b = FindHidden(name);
      // Capturing the bare pointer is sound because the names are string literals, which outlive
      // the loop.
      b->GetComponent<engine::Button>()->onClick.AddListener([this, name](const std::any&) { pressed.push_back(name); });
    }
    Frames(2);
  }
  engine::GameObject* FindHidden(const std::string& name) {
    auto* dialog = engine::World::Get().Find("/Canvas")->transform().Find("Dialog/" + name);
    return dialog ? &dialog->gameObject() : nullptr;
  }
  // Holds the key for one frame and releases it for another. Without the released frame, a second
  // tap of the same key would look like one long press.
  void Tap(KeyCode key) {
    ScriptKey(key, true);
    Frames(1);
    ScriptKey(key, false);
    Frames(1);
  }
  std::string Selected() const { return nav->selected() ? nav->selected()->gameObject().name() : ""; }
  game::MenuNavigator* nav = nullptr;
  std::vector<std::string> pressed;
};

// The steps run as one chain, each from where the last landed. From Side at (150, 10), Play is 10
// lower and Quit 90 higher at the same horizontal distance, so left goes to Play. The second Down
// stays on Volume because Stat, the widget below it, is not interactable.
TEST_F(MenuNavigatorTest, ArrowsGoToTheNearestWidgetThatWayAndEnterPressesIt) {
  EXPECT_EQ(Selected(), "Play") << "the panel's default";
  Tap(KeyCode::Return);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Play"})) << "Enter works at once";
  EXPECT_TRUE(nav->highlight->gameObject().activeSelf());
  struct Step {
    KeyCode key;
    const char* lands;
  } steps[] = {{KeyCode::UpArrow, "Quit"},   {KeyCode::RightArrow, "Side"}, {KeyCode::LeftArrow, "Play"},
               {KeyCode::DownArrow, "Volume"}, {KeyCode::DownArrow, "Volume"}};
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Selected(), s.lands);
  }
  auto* volume = engine::World::Get().Find("/Canvas/Main/Volume")->GetComponent<engine::Slider>();
  // Side lies to the right of Volume, yet the key goes to the slider: its value rises by 0.05 and
  // the selection stays.
  Tap(KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(volume->value, 0.55f) << "left and right move a slider";
  EXPECT_EQ(Selected(), "Volume");
}

TEST_F(MenuNavigatorTest, EscPressesTheTopPanelsBackButtonAndADialogTakesTheKeys) {
  Tap(KeyCode::Escape);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Quit"}));
  // Shows the dialog by activating the parent of its button; the frame after it lets the navigator
  // notice the new top panel. The dialog has no default widget listed, so its button is selected
  // without one.
  FindHidden("Ok")->transform().parent()->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(Selected(), "Ok");
  // Two taps, since a first arrow may do no more than show the highlight; the second would reach
  // Play or Quit, 100 to the left, if the main panel still took keys.
  Tap(KeyCode::LeftArrow);
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(Selected(), "Ok") << "the panel below is out of reach";
  Tap(KeyCode::Escape);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Quit", "Ok"}));
}

// While the highlight is hidden, the first arrow is spent on showing it, so the selection stays on
// Play and does not go down to Volume.
TEST_F(MenuNavigatorTest, TheFirstArrowShowsTheHighlightAndTheMouseHidesIt) {
  EXPECT_FALSE(nav->highlight->gameObject().activeSelf());
  Tap(KeyCode::DownArrow);
  EXPECT_TRUE(nav->highlight->gameObject().activeSelf());
  EXPECT_EQ(Selected(), "Play") << "it has not moved yet";
  // x = 700 is 300 right of the centre, beyond Side, which ends at 150 + 50 = 200. The click lands
  // on no button, so the pointer alone hides the highlight.
  engine::Input::ScriptPointer({700, 50}, true);
  Frames(1);
  engine::Input::ScriptPointer({700, 50}, false);
  Frames(1);
  EXPECT_FALSE(nav->highlight->gameObject().activeSelf());
}

}  // namespace
