/*
 * Checks the density, safe area and orientation reported for a screen. The results come from the
 * screen size combined with either a simulated phone model or insets set directly. Both are shared
 * state, so the fixture resets the facts and puts the screen back to 1280x720 for whatever runs
 * next.
 */
#include "engine/services/ScreenFacts.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"

namespace {

using engine::Rect;
namespace ScreenFacts = engine::ScreenFacts;

class ScreenFactsTest : public testing::Test {
 protected:
  void SetUp() override { ScreenFacts::Reset(); }
  void TearDown() override {
    ScreenFacts::Reset();
    engine::Screen::SetSize(1280, 720);
  }
};

TEST_F(ScreenFactsTest, DensityFallsBackWhenThePlatformReportsNone) {
  ScreenFacts::SetReportedDpi(0);
  EXPECT_EQ(ScreenFacts::Dpi(), 160.0f);
  ScreenFacts::SetReportedDpi(441);
  EXPECT_EQ(ScreenFacts::Dpi(), 441.0f);
}

TEST_F(ScreenFactsTest, SafeAreaFollowsTheSimulatedModelAndOrientation) {
  struct Case {
    const char* model;
    int w, h;
    Rect safe;
    ScreenFacts::Orientation orientation;
  };
  // In landscape the notch takes 108 from both ends of the width, 2000 - 108 - 108 = 1784, and 56
  // from the height, 1000 - 56 = 944. In portrait the height loses 112 and 108, which leaves 1780.
  const Case cases[] = {
      {"none", 2000, 1000, {0, 0, 2000, 1000}, ScreenFacts::Orientation::Landscape},
      {"notch", 2000, 1000, {108, 56, 1784, 944}, ScreenFacts::Orientation::Landscape},
      {"punch-hole", 2000, 1000, {70, 0, 1930, 1000}, ScreenFacts::Orientation::Landscape},
      {"notch", 1000, 2000, {0, 112, 1000, 1780}, ScreenFacts::Orientation::Portrait},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + std::string(" ") + std::to_string(c.w));
    engine::Screen::SetSize(c.w, c.h);
    ASSERT_TRUE(ScreenFacts::Simulate(c.model));
    Rect safe = ScreenFacts::SafeArea();
    EXPECT_NEAR(safe.x, c.safe.x, 0.5f);
    EXPECT_NEAR(safe.y, c.safe.y, 0.5f);
    EXPECT_NEAR(safe.width, c.safe.width, 0.5f);
    EXPECT_NEAR(safe.height, c.safe.height, 0.5f);
    EXPECT_EQ(ScreenFacts::GetOrientation(), c.orientation);
  }
}

TEST_F(ScreenFactsTest, AnUnknownModelChangesNothingAndOversizedInsetsStayOnScreen) {
  engine::Screen::SetSize(800, 400);
  EXPECT_FALSE(ScreenFacts::Simulate("teardrop"));
  // The two insets of 500 add up to more than the 800 wide screen. The width stops at 0 instead of
  // becoming -200, and the left edge stays at 500.
  ScreenFacts::SetPlatformInsets({500, 500, 0, 0});
  Rect safe = ScreenFacts::SafeArea();
  EXPECT_EQ(safe.x, 500);
  EXPECT_EQ(safe.width, 0);
  EXPECT_EQ(safe.height, 400);
}

}  // namespace
