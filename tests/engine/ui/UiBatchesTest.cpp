#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Texture2D.h"
#include "engine/ui/UiBatches.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Texture2D;

struct Square {
  char picture;  // 'a' or 'b'
  float x, y;    // bottom-left corner of a 10-pixel square
};

struct BatchCase {
  const char* what;
  std::vector<Square> draws;
  std::string batches;  // the pictures of the merged draws, in order
  std::string order;    // which of the draws each merged vertex run comes from, in order
};

TEST(UiBatchesTest, DrawsOfOnePictureGoTogetherOnlyWhereNothingBetweenOverlapsThem) {
  Texture2D a(1, 1), b(1, 1);
  const BatchCase cases[] = {
      {"apart", {{'a', 0, 0}, {'b', 50, 0}, {'a', 100, 0}}, "ab", "021"},
      {"the later one overlaps what is between", {{'a', 0, 0}, {'b', 50, 0}, {'a', 55, 5}}, "aba", "012"},
      {"touching counts as overlapping", {{'a', 0, 0}, {'b', 50, 0}, {'a', 60, 0}}, "aba", "012"},
      {"three pictures, one kept apart", {{'a', 0, 0}, {'b', 50, 0}, {'a', 100, 0}, {'b', 200, 0}, {'a', 205, 5}},
       "aba", "02134"},
  };
  for (const BatchCase& c : cases) {
    engine::UiDrawList list;
    for (std::size_t i = 0; i < c.draws.size(); ++i) {
      const Square& s = c.draws[i];
      // The draw's number rides in the red channel, to tell the runs apart afterwards.
      const engine::Color tag{static_cast<float>(i) / 10.0f, 1, 1, 1};
      list.Quad({engine::Vector2{s.x, s.y}, {s.x, s.y + 10}, {s.x + 10, s.y + 10}, {s.x + 10, s.y}}, {0, 0, 1, 1}, tag,
                s.picture == 'a' ? &a : &b);
    }
    engine::UiBatches batches;
    batches.Build(list);
    std::string pictures, order;
    for (const auto& cmd : batches.commands()) pictures += cmd.texture == &a ? 'a' : 'b';
    for (std::size_t v = 0; v < batches.vertices().size(); v += 6)
      order += static_cast<char>('0' + static_cast<int>(batches.vertices()[v].r * 10.0f + 0.5f));
    EXPECT_EQ(pictures, c.batches) << c.what;
    EXPECT_EQ(order, c.order) << c.what;
    EXPECT_EQ(batches.vertices().size(), list.vertices().size()) << c.what;
  }
}

}  // namespace
