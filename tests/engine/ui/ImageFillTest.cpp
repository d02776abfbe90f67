/*
 * Checks partly filled images by measuring the triangles they draw. The image is laid out once as
 * a 200x100 rectangle, then its fill fields are changed and it is drawn straight into a new list,
 * with no further frame needed. One test compares the covered area, the other checks which side is
 * kept.
 */
#include "UiFixture.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"

namespace uitest {
namespace {

// Screen area covered by the triangles drawn.
float Area(const engine::UiDrawList& list) {
  // Half the cross product of two edges is a triangle's area, and the absolute value makes the
  // winding irrelevant. Triangles that overlap would be counted twice, so a fill that draws over
  // itself also fails.
  const auto& v = list.vertices();
  float a = 0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3)
    a += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
  return a;
}

struct FillCase {
  const char* method;
  float amount;
  int origin;
  float covered;  // fraction of the 200x100 rectangle
};

TEST_F(UiTest, FillAmountCoversItsShareOfTheImage) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"}]}]})");
  Step();
  auto* image = Find<engine::Image>("/Canvas/Bar");
  const FillCase cases[] = {
      {"None", 0.3f, 0, 1.0f},
      {"Horizontal", 0.25f, 0, 0.25f},
      {"Horizontal", 0.25f, 1, 0.25f},
      {"Horizontal", 1.7f, 0, 1.0f},  // shown clamped: loading code writes more than 1
      {"Vertical", 0.5f, 1, 0.5f},
      {"Vertical", -0.2f, 0, 0.0f},
      {"Radial", 0.125f, 0, 0.125f},  // up to the first corner
      {"Radial", 0.25f, 2, 0.25f},
      {"Radial", 0.5f, 1, 0.5f},
      {"Radial", 0.875f, 3, 0.875f},
      {"Radial", 1.0f, 0, 1.0f},
  };
  for (const FillCase& c : cases) {
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    image->fillOrigin = c.origin;
    engine::UiDrawList list;
    // A new list for each case keeps the areas from adding up. A quarter fill, for example, must
    // cover 0.25 * 200 * 100 = 5000 square pixels.
    image->Draw(list, 1.0f);
    EXPECT_NEAR(Area(list), c.covered * 200 * 100, 0.5f) << c.method << " " << c.amount << " from " << c.origin;
  }
}

TEST_F(UiTest, HorizontalFillKeepsItsOriginSide) {
  Load(std::string(R"({"name": "Canvas", )") + kCanvas + R"(, "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
      {"type": "Image", "fields": {"fillMethod": "Horizontal", "fillAmount": 0.5, "fillOrigin": 1}}]}]})");
  Step();
  engine::UiDrawList list;
  Find<engine::Image>("/Canvas/Bar")->Draw(list, 1.0f);
  for (const auto& v : list.vertices()) {
    EXPECT_GE(v.x, 400.0f);  // the right half of 300..500
    // The picture is cut along with the rectangle, not squeezed into it: the right half of the
    // screen area shows the right half of the texture.
    EXPECT_GE(v.u, 0.5f);
  }
}

}  // namespace
}  // namespace uitest
