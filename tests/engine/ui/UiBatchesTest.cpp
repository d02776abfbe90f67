#include <gtest/gtest.h>

#include <memory>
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

namespace {

// A picture that does not change once made, as files' pictures and glyph sheets are.
std::unique_ptr<Texture2D> Fixed(int w, int h, bool alphaMask = false) {
  auto t = alphaMask ? Texture2D::AlphaMask(w, h) : std::make_unique<Texture2D>(w, h);
  const std::size_t bytes = t->pixels().size();
  t->LetPixelsGo([bytes](std::vector<std::uint8_t>& px) { px.assign(bytes, 0); });
  return t;
}

struct AtlasDraw {
  char picture;  // p, q: colour pictures; g: an alpha mask; w: a plain rectangle; r: repeats
  float x;       // left edge of a 10-pixel square on one row
  float uvMax = 1;
};

struct AtlasCase {
  const char* what;
  std::vector<AtlasDraw> draws;
  std::string batches;  // per merged draw: the page's kind (C colour, A alpha) or the picture drawn alone
};

TEST(UiBatchesTest, PicturesOfOnePageAndPlainRectanglesShareDraws) {
  engine::UiAtlas atlas(64);
  auto p = Fixed(8, 8), q = Fixed(12, 6), g = Fixed(16, 9, true), r = Fixed(8, 8);
  r->wrapMode = engine::TextureWrap::Repeat;
  const AtlasCase cases[] = {
      {"pictures of a page, overlapping or not", {{'p', 0}, {'q', 5}, {'p', 40}}, "C"},
      {"a plain rectangle joins the page beside it", {{'g', 0}, {'w', 5}, {'g', 8}}, "A"},
      {"plain rectangles first take the page of what follows", {{'w', 0}, {'w', 30}, {'p', 5}}, "C"},
      {"the two kinds of page keep their order where they overlap", {{'p', 0}, {'g', 5}, {'q', 8}}, "CAC"},
      {"and merge where they do not", {{'p', 0}, {'g', 30}, {'q', 60}}, "CA"},
      {"coordinates past the edge need the picture's own texture", {{'p', 0}, {'q', 40}, {'p', 5, 2}}, "Cp"},
      {"a repeating picture is drawn alone", {{'r', 0}, {'p', 5}}, "rC"},
  };
  auto texture = [&](char c) {
    return c == 'p' ? p.get() : c == 'q' ? q.get() : c == 'g' ? g.get() : c == 'r' ? r.get() : nullptr;
  };
  for (const AtlasCase& c : cases) {
    engine::UiDrawList list;
    for (const AtlasDraw& d : c.draws)
      list.Quad({engine::Vector2{d.x, 0}, {d.x, 10}, {d.x + 10, 10}, {d.x + 10, 0}}, {0, 0, d.uvMax, d.uvMax},
                engine::Color::white(), texture(d.picture));
    engine::UiBatches batches;
    batches.Build(list, &atlas);
    std::string kinds;
    for (const auto& draw : batches.commands()) {
      if (draw.texture) kinds += draw.texture == p.get() ? 'p' : draw.texture == r.get() ? 'r' : '?';
      else kinds += atlas.Find(g.get()).page == draw.page ? 'A' : 'C';
    }
    EXPECT_EQ(kinds, c.batches) << c.what;
    EXPECT_EQ(batches.vertices().size(), list.vertices().size()) << c.what;
  }
}

// Each picture lands inside its page with its border clear of every other one, the white
// texel's too, and its coordinates move onto its own texels there.
TEST(UiBatchesTest, PacksPicturesApartAndMovesTheirCoordinatesOntoThem) {
  const int side = 64;
  engine::UiAtlas atlas(side);
  std::vector<std::unique_ptr<Texture2D>> pictures;
  for (int i = 0; i < 30; ++i) pictures.push_back(Fixed(5 + i % 4 * 6, 4 + i % 3 * 7, i % 5 == 0));
  struct Taken {
    int page, x0, y0, x1, y1;  // texels, border included
  };
  std::vector<Taken> taken;
  for (int page = 0; page < 16; ++page) taken.push_back({page, 0, 0, 3, 3});  // the white texel and its border
  for (auto& t : pictures) {
    engine::UiDrawList list;
    list.Quad({engine::Vector2{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {0, 0, 1, 1}, engine::Color::white(), t.get());
    engine::UiBatches batches;
    batches.Build(list, &atlas);
    ASSERT_EQ(batches.commands().size(), 1u);
    const int page = batches.commands()[0].page;
    ASSERT_GE(page, 0);
    // The quad's corners: bottom-left first, top-right third.
    const engine::UiVertex &lo = batches.vertices()[0], &hi = batches.vertices()[2];
    const float high = static_cast<float>(atlas.pageHeight(page));
    const float x0 = lo.u * side, y0 = lo.v * high, x1 = hi.u * side, y1 = hi.v * high;
    EXPECT_EQ(x1 - x0, t->width());
    EXPECT_EQ(y1 - y0, t->height());
    const Taken mine{page, static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 1,
                     static_cast<int>(y1) + 1};
    EXPECT_TRUE(mine.x0 >= 0 && mine.y0 >= 0 && mine.x1 <= side && mine.y1 <= high);
    for (const Taken& o : taken)
      EXPECT_FALSE(o.page == page && mine.x0 < o.x1 && o.x0 < mine.x1 && mine.y0 < o.y1 && o.y0 < mine.y1)
          << t->width() << "x" << t->height() << " overlaps another picture";
    taken.push_back(mine);
  }
  EXPECT_GE(atlas.pages(), 3);  // the colour pictures filled a page and went on in another
}

}  // namespace

namespace {

// 24x16: columns 0-7 clear, 8-11 half-see-through red, 12-23 solid white. Made again the
// same when its pixels went, as a file's picture is.
std::unique_ptr<Texture2D> ClearRedWhite() {
  auto fill = [](std::vector<std::uint8_t>& px) {
    px.assign(24 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 8; x < 24; ++x) {
        std::uint8_t* p = &px[static_cast<std::size_t>(y * 24 + x) * 4];
        const bool white = x >= 12;
        p[0] = 255, p[1] = white ? 255 : 40, p[2] = white ? 255 : 40, p[3] = white ? 255 : 128;
      }
  };
  auto t = std::make_unique<Texture2D>(24, 16);
  fill(t->mutablePixels());
  t->LetPixelsGo(fill);
  return t;
}

// Which part of the picture a quad shows decides how it is drawn: not at all where a
// linear sample can read only clear texels, with its colour alone where only solid white.
TEST(UiBatchesTest, QuadsThatSampleOnlyClearOrSolidWhiteAreLeftOutOrDrawnPlain) {
  engine::UiAtlas atlas(64);
  auto picture = ClearRedWhite();
  struct Case {
    const char* what;
    float u0, u1;  // the quad's coordinates across the picture
    const char* draws;  // per draw: P picture, W plain
  };
  const Case cases[] = {
      {"clear texels only", 0, 5.5f / 24, ""},
      {"reaching a texel whose filter reads the red", 0, 7.6f / 24, "P"},
      {"the red", 8.0f / 24, 11.0f / 24, "P"},
      {"solid white only", 13.5f / 24, 1, "W"},
      {"white whose filter still reads the red", 12.4f / 24, 1, "P"},
      {"all of it", 0, 1, "P"},
  };
  for (const Case& c : cases) {
    engine::UiDrawList list;
    list.Quad({engine::Vector2{0, 0}, {0, 40}, {40, 40}, {40, 0}}, {c.u0, 0, c.u1 - c.u0, 1}, engine::Color::white(),
              picture.get());
    engine::UiBatches batches;
    batches.Build(list, &atlas, true);
    std::string draws;
    for (const auto& d : batches.commands()) draws += d.plain ? 'W' : 'P';
    EXPECT_EQ(draws, c.draws) << c.what;
    engine::UiBatches untouched;
    untouched.Build(list, &atlas);
    EXPECT_EQ(untouched.commands().size(), 1u) << c.what;
  }
}

}  // namespace
