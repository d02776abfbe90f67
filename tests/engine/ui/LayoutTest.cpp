/*
 * Checks where widgets end up on screen from their anchors, pivot, size and position, and that the
 * layout follows later changes. Widget trees are built as scene text by Widget, loaded under a
 * canvas, laid out by Step and read back by ScreenRect in pixels from the bottom-left. The usual
 * screen is 800x600, with a canvas that maps one unit to one pixel. Several tests change the tree
 * after a layout, because the layout and the pointer tests reuse earlier work.
 */
#include "UiFixture.h"

#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Writes the scene text of one widget. The children are ready-made widget texts joined by commas,
// so calls can be nested to build a tree.
std::string Widget(const char* name, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 size, Vector2 pos,
                   const std::string& children = "") {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                R"({"name": "%s", "components": [{"type": "RectTransform", "fields": {"anchorMin": [%g, %g],
                  "anchorMax": [%g, %g], "pivot": [%g, %g], "sizeDelta": [%g, %g], "anchoredPosition": [%g, %g]}}]})",
                name, aMin.x, aMin.y, aMax.x, aMax.y, pivot.x, pivot.y, size.x, size.y, pos.x, pos.y);
  std::string s(buf);
  // The children go in just before the final brace, so they become a second member next to the
  // components. They are added to the string and not to the fixed buffer, whose 512 characters
  // only have to hold this widget's own part.
  if (!children.empty()) s.insert(s.size() - 1, R"(, "children": [)" + children + "]");
  return s;
}

// Corners 0 and 2 are opposite ones, bottom-left and top-right, so their difference is the size.
// This holds for widgets that are not rotated.
Rect ScreenRect(RectTransform* rt) {
  auto c = rt->GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expected;  // screen pixels, origin bottom-left
};

TEST_F(UiTest, AnchorsAndPivotPlaceRectanglesOnAnOneToOneCanvas) {
  // The pivot lands on the anchor plus the anchored position. For the top-right corner that is
  // (800 - 10, 600 - 10) = (790, 590), and as the pivot is the widget's own top-right, its origin
  // is (690, 540). With separated anchors sizeDelta is added to the span between them: 800 - 20 =
  // 780 wide, centred with 10 on each side.
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
      {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {30, -40}, {380, 235, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {690, 540, 100, 50}},
      {"top-left, pivot at its top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5}, {5, 545, 100, 50}},
      {"pivot off the anchor's side", {0, 0}, {0, 0}, {1, 1}, {100, 50}, {0, 0}, {-100, -50, 100, 50}},
      {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {10, 10, 780, 580}},
      {"bar along the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 0}, {0, 0, 800, 40}},
      {"right half", {.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {400, 0, 400, 600}},
  };
  for (const LayoutCase& c : cases) {
    // Each case loads the same paths again, so the previous tree has to go first.
    engine::World::Get().Clear();
    Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [)" +
         Widget("W", c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition) + "]}");
    Step();
    ExpectRect(ScreenRect(Find<RectTransform>("/Canvas/W")), c.expected, c.what);
  }
}

TEST_F(UiTest, ChildrenLayOutInsideTheirParent) {
  // The panel is 100 smaller than the canvas each way, 700x500 at (50, 50). The close button hangs
  // from the panel's top-right corner (750, 550): 750 - 5 - 40 = 705 and 550 - 5 - 40 = 505. The
  // footer takes the panel's width, not the screen's.
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [)" +
       Widget("Panel", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -100}, {0, 0},
              Widget("Close", {1, 1}, {1, 1}, {1, 1}, {40, 40}, {-5, -5}) + "," +
                  Widget("Footer", {0, 0}, {1, 0}, {.5f, 0}, {0, 60}, {0, 0})) +
       "]}");
  Step();
  ExpectRect(ScreenRect(Find<RectTransform>("/Canvas/Panel")), {50, 50, 700, 500}, "panel");
  ExpectRect(ScreenRect(Find<RectTransform>("/Canvas/Panel/Close")), {705, 505, 40, 40}, "close button");
  ExpectRect(ScreenRect(Find<RectTransform>("/Canvas/Panel/Footer")), {50, 50, 700, 60}, "footer");
}

struct ScreenCase {
  int width, height;
  float scale;
};

TEST_F(UiTest, CanvasKeepsTheReferenceAreaOnAnyScreenShape) {
  Load(R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
           "children": [)" +
       Widget("Corner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}) + "]}");
  // The scale is the smaller of width / 1280 and height / 720. For 2400x1080 these are 1.875 and
  // 1.5, so 1.5 is used and the canvas becomes 1600x720 units.
  const ScreenCase cases[] = {
      {1280, 720, 1.0f},    // the reference itself
      {1920, 1080, 1.5f},   // larger desktop window
      {2400, 1080, 1.5f},   // long landscape phone: more room at the sides
      {720, 1280, 0.5625f}, // portrait phone: more room above and below
      {800, 600, 0.625f},   // squarer window
  };
  for (const ScreenCase& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    Step();
    auto* canvas = Find<engine::Canvas>("/Canvas");
    EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f) << c.width << "x" << c.height;
    // Taking the smaller ratio means neither side of the canvas drops below the reference; the
    // small slack is for rounding.
    EXPECT_GE(canvas->size().x, 1280 - 1e-2f);
    EXPECT_GE(canvas->size().y, 720 - 1e-2f);
    // The corner widget is 100 units wide, so its size in pixels shows the scale, and its place
    // shows that the canvas reaches the screen's real edges.
    float side = 100 * c.scale;
    ExpectRect(ScreenRect(Find<RectTransform>("/Canvas/Corner")), {c.width - side, c.height - side, side, side},
               std::to_string(c.width) + "x" + std::to_string(c.height));
  }
}

TEST_F(UiTest, MovingAWidgetsTransformMovesItsRectangle) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [)" +
       Widget("W", {0, 0}, {0, 0}, {.5f, .5f}, {20, 20}, {100, 100}) + "]}");
  Step();
  auto* w = Find<RectTransform>("/Canvas/W");
  EXPECT_EQ(w->position(), Vector2(100, 100));
  // Game code places widgets by their screen position (waypoints, dragged buttons).
  w->SetPosition({300, 250});
  Step();
  // The anchor is the screen's bottom-left corner, so the anchored position equals the screen
  // position. The rectangle starts half its size of 20 lower, at (290, 240), because the pivot is
  // the centre.
  EXPECT_EQ(w->anchoredPosition, Vector2(300, 250));
  ExpectRect(ScreenRect(w), {290, 240, 20, 20}, "moved");
  engine::Screen::SetSize(1000, 600);
  Step();
  EXPECT_EQ(w->position(), Vector2(300, 250));  // anchored at the bottom-left, it stays
}

// Layout and pointer tests keep what they gathered between frames: each change to the
// widget tree must show in the next frame's rectangles and hits.
TEST_F(UiTest, WidgetsMadeMovedReparentedOrRemovedAfterALayoutAreWhereTheyNowAre) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [)" +
       Widget("Panel", {0, 0}, {0, 0}, {0, 0}, {200, 200}, {500, 300}) + "]}");
  Step();
  auto over = [](Vector2 p) { return engine::Ui::IsPointerOverUi(p); };
  // The point is free before the widget is made, so the hit further down is known to come from the
  // new widget.
  EXPECT_FALSE(over({110, 110}));

  engine::GameObject* made = engine::World::Get().CreateObject("Made", Object("/Canvas"));
  auto* rt = made->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->sizeDelta = {20, 20};
  rt->anchoredPosition = {110, 110};
  // The image gives the widget something for the pointer to hit; the position check alone would
  // not need it.
  made->AddComponent<engine::Image>();
  Step();
  EXPECT_EQ(rt->position(), Vector2(110, 110)) << "made";
  EXPECT_TRUE(over({110, 110})) << "made";

  rt->SetPosition({300, 100});
  Step();
  // Both the old and the new place are asked: a stale hit list could fail either way.
  EXPECT_FALSE(over({110, 110})) << "moved";
  EXPECT_TRUE(over({300, 100})) << "moved";

  // Under the panel its anchors are the panel's bottom-left corner.
  made->transform().SetParent(&Object("/Canvas/Panel")->transform(), false);
  // Set again after the move, since the position now counts from the panel's corner: 500 + 10 =
  // 510 and 300 + 10 = 310.
  rt->anchoredPosition = {10, 10};
  Step();
  EXPECT_EQ(rt->position(), Vector2(510, 310)) << "reparented";
  EXPECT_TRUE(over({510, 310})) << "reparented";
  EXPECT_FALSE(over({300, 100})) << "reparented";

  made->SetActive(false);
  Step();
  EXPECT_FALSE(over({510, 310})) << "hidden";
  // Shown again before it is destroyed, so that the miss below is due to the removal and not to
  // the widget still being hidden.
  made->SetActive(true);
  engine::Destroy(made);
  Step(2);
  EXPECT_FALSE(over({510, 310})) << "removed";
}

// A layout skips widgets whose inputs are as they were: any change to a widget, to one
// above it or to the screen must still lay out what it moves.
TEST_F(UiTest, ALayoutAfterAChangeMatchesAFreshOne) {
  struct Change {
    const char* what;
    const char* widget;  // none: the screen changes
    // Takes the widget by reference and edits its fields directly, as game code does, so the
    // layout has to notice the change by itself.
    std::function<void(RectTransform&)> apply;
  };
  const Change changes[] = {
      {"the panel's size", "/Canvas/Panel", [](RectTransform& w) { w.sizeDelta = {-300, -120}; }},
      {"the panel's anchors", "/Canvas/Panel", [](RectTransform& w) { w.anchorMax = {0.7f, 0.9f}; }},
      {"the button's pivot", "/Canvas/Panel/Button", [](RectTransform& w) { w.pivot = {0.2f, 0.8f}; }},
      {"the button's position", "/Canvas/Panel/Button", [](RectTransform& w) { w.anchoredPosition = {-12, 7}; }},
      {"the button's position, nudged", "/Canvas/Panel/Button", [](RectTransform& w) { w.anchoredPosition += Vector2(3, -4); }},
      {"the label stretched", "/Canvas/Panel/Button/Label", [](RectTransform& w) { w.Stretch({0.1f, 0}, {0.9f, 1}); }},
      {"the label's anchors", "/Canvas/Panel/Button/Label", [](RectTransform& w) { w.anchorMin = {0.25f, 0}; }},
      {"the screen", nullptr, [](RectTransform&) { engine::Screen::SetSize(1024, 500); }},
  };
  auto rt = [](const char* path) { return Find<RectTransform>(path); };
  // The screen change names no widget, so it is handed the panel, which its function ignores.
  auto apply = [&](const Change& c) { c.apply(*rt(c.widget ? c.widget : "/Canvas/Panel")); };
  auto tree = [] {
    // The screen size is put back as well as the tree, because the screen change would otherwise
    // carry over into the fresh layout it is compared with.
    engine::World::Get().Clear();
    engine::Screen::SetSize(800, 600);
    Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [)" +
         Widget("Panel", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -100}, {0, 0},
                Widget("Button", {1, 0}, {1, 0}, {1, 0}, {120, 40}, {-10, 10},
                       Widget("Label", {0, 0}, {1, 1}, {.5f, .5f}, {-8, -8}, {0, 0}))) +
         "]}");
  };
  auto rects = [&] {
    std::vector<Rect> out;
    for (const char* path : {"/Canvas/Panel", "/Canvas/Panel/Button", "/Canvas/Panel/Button/Label"})
      out.push_back(ScreenRect(rt(path)));
    return out;
  };
  for (const Change& c : changes) {
    tree();
    // Lets the layout settle first, so that the change meets widgets that could be skipped.
    Step(2);
    apply(c);
    Step();
    std::vector<Rect> changed = rects();
    tree();
    // The same change, but made before the tree has had its first step, so there is no earlier
    // result to reuse.
    apply(c);
    Step();
    std::vector<Rect> fresh = rects();
    // Compared exactly, with no tolerance: the same inputs go through the same arithmetic, so any
    // difference points to a widget that was wrongly skipped.
    for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(changed[i], fresh[i]) << c.what << ", widget " << i;
  }
}

}  // namespace
}  // namespace uitest
