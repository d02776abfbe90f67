/*
 * Checks the immediate-mode GUI: the state it hands to each component, its rotations, what it
 * draws and how its buttons click. Tint, matrix and skin are global and start fresh for each
 * component's OnGUI, which some tests set off themselves with BeginComponent. GUI coordinates
 * start at the top-left with y down, while the draw list and the pointer count from the
 * bottom-left, so expected numbers are converted on the 600 high screen.
 */
#include "UiFixture.h"

#include <cmath>

#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/UiDrawList.h"

namespace uitest {
namespace {

using engine::GUIMatrix;
using engine::Vector2;

// Changes every piece of GUI state in its OnGUI, as the HUD's drawers do.
class Messy : public engine::Component {
  VORNAL_COMPONENT(Messy)
 public:
  engine::Ref<engine::GUISkin> skin;
  void Describe(engine::Describer& d) override { d.Field("skin", skin); }
  void OnGUI() override {
    engine::GUI::RotateAroundPivot(30, {100, 100});
    engine::GUI::SetColor({1, 0, 0, 0.5f});
    engine::GUI::SetSkin(skin.get());
  }
};

// Writes down what it finds when its OnGUI starts.
class Looker : public engine::Component {
  VORNAL_COMPONENT(Looker)
 public:
  std::vector<GUIMatrix> matrices;
  std::vector<engine::Color> colors;
  // Pointers are kept because the test asks whether it is the very same skin, not one that looks
  // alike.
  std::vector<engine::GUISkin*> skins;
  void OnGUI() override {
    matrices.push_back(engine::GUI::matrix());
    colors.push_back(engine::GUI::color());
    skins.push_back(&engine::GUI::skin());
  }
};

class GuiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The registry outlasts a single test, so the types are registered only by the first one that
    // needs them.
    if (!engine::Registry::Has("Messy")) engine::RegisterComponent<Messy>();
    if (!engine::Registry::Has("Looker")) engine::RegisterComponent<Looker>();
  }
};

TEST_F(GuiTest, TintMatrixAndSkinAreResetBeforeEachComponent) {
  Load(R"({"name": "Skin", "components": [{"type": "GUISkin", "fields": {"fontSize": 30}}]},
          {"name": "A", "components": [{"type": "Messy", "fields": {"skin": "/Skin"}}, {"type": "Looker"}]},
          {"name": "B", "components": [{"type": "Looker"}]})");
  // The second frame is the one checked: by then Messy has run before both lookers and also in the
  // frame before, so state leaking either way would show at index 1.
  Step(2);
  engine::GUISkin* defaultSkin = &engine::GUI::skin();
  for (const char* path : {"/A", "/B"}) {
    auto* looker = Find<Looker>(path);
    ASSERT_EQ(looker->matrices.size(), 2u);
    EXPECT_EQ(looker->matrices[1], GUIMatrix()) << path;
    EXPECT_EQ(looker->colors[1], engine::Color::white()) << path;
    EXPECT_EQ(looker->skins[1], defaultSkin) << path;
  }
}

TEST_F(GuiTest, ADefaultLabelStyleChangeLasts) {
  // The default skin is shared by the whole process, so its alignment is put back at the end.
  engine::TextAnchor before = engine::GUI::skin().label.alignment;
  engine::GUI::BeginComponent();
  engine::GUI::skin().label.alignment = engine::TextAnchor::MiddleCenter;
  engine::GUI::BeginComponent();
  EXPECT_EQ(engine::GUI::skin().label.alignment, engine::TextAnchor::MiddleCenter);
  engine::GUI::skin().label.alignment = before;
}

TEST_F(GuiTest, RotationsAboutAPivotTurnClockwiseAndAddUp) {
  engine::GUI::BeginComponent();
  Vector2 pivot(100, 50);
  // Two turns of 45 degrees make 90: the point 10 to the right of the pivot, (110, 50), ends 10
  // below it at (100, 60). The pivot itself must not move, even after the second turn.
  engine::GUI::RotateAroundPivot(45, pivot);
  engine::GUI::RotateAroundPivot(45, pivot);
  Vector2 p = engine::GUI::matrix() * Vector2(110, 50);  // right of the pivot
  EXPECT_NEAR(p.x, 100, 1e-4f);
  EXPECT_NEAR(p.y, 60, 1e-4f);  // below it: y points down
  Vector2 q = engine::GUI::matrix() * pivot;
  EXPECT_NEAR(q.x, 100, 1e-4f);
  EXPECT_NEAR(q.y, 50, 1e-4f);
  // Leaves no rotation behind for the next user of the GUI.
  engine::GUI::BeginComponent();
}

TEST_F(GuiTest, LabelsAndPicturesUseTheTopLeftOrigin) {
  engine::UiDrawList list;
  engine::GUI::BeginPass(&list);
  engine::GUI::DrawRect(engine::Rect(10, 20, 100, 40), engine::Color::white());
  engine::GUI::Label(engine::Rect(10, 100, 300, 40), "Bandit 153m.");
  engine::GUI::EndPass();
  const auto& v = list.vertices();
  // The rectangle is two triangles, so the first 6 vertices are its own and those after them
  // belong to the text.
  ASSERT_GT(v.size(), 6u);
  // The rectangle: 600 - 20 - 40 = 540 up to 580 from the bottom.
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(v[i].y == 540 || v[i].y == 580) << v[i].y;
    EXPECT_TRUE(v[i].x == 10 || v[i].x == 110) << v[i].x;
  }
  // The text: inside its rectangle, 460 to 500 from the bottom.
  for (std::size_t i = 6; i < v.size(); ++i) {
    EXPECT_GE(v[i].y, 460);
    EXPECT_LE(v[i].y, 500);
    EXPECT_GE(v[i].x, 10);
    EXPECT_LE(v[i].x, 310);
  }
}

TEST_F(GuiTest, ImmediateButtonClicksOnReleaseInside) {
  auto clicked = [] {
    // With no draw list the button still follows the pointer but has nowhere to draw.
    engine::GUI::BeginPass(nullptr);
    bool c = engine::GUI::Button(engine::Rect(100, 100, 80, 30), "Close");
    engine::GUI::EndPass();
    return c;
  };
  // (140, 115) from the top-left is (140, 485) from the bottom-left.
  engine::Input::ScriptPointer({140, 485}, true);
  // Scripted pointer input is taken up at the start of a frame, so each change is followed by a
  // BeginFrame.
  engine::Input::BeginFrame();
  EXPECT_FALSE(clicked());
  engine::Input::ScriptPointer({140, 485}, false);
  engine::Input::BeginFrame();
  EXPECT_TRUE(clicked());
  // A frame with no new pointer event: the release counts as a click once, not for as long as the
  // button stays up.
  engine::Input::BeginFrame();
  EXPECT_FALSE(clicked());
}

}  // namespace
}  // namespace uitest
