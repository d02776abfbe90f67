#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Font;
using engine::TextAnchor;
using engine::TextLayout;
using engine::Vector2;

int Lines(Font& f, const TextLayout& l, int px) {
  float first = f.LineHeight(px);  // one line is at most this tall
  return l.glyphs.empty() ? 0 : 1 + static_cast<int>((l.size.y - first) / f.LineHeight(px) + 0.5f);
}

TEST(TextLayout, WrapsAfterTheLastWordThatFits) {
  Font* f = Font::Default();
  ASSERT_TRUE(f);
  const int px = 20;
  float helloWorld = f->Measure("Hello world", px).x, worldFoo = f->Measure("world foo", px).x;
  struct Case {
    const char* what;
    float box;
    int lines;
    float widest;
  };
  const Case cases[] = {
      {"the first two words fit exactly", helloWorld, 2, helloWorld},
      {"the first two words fit, the space after them does not", helloWorld + 1, 2, helloWorld},
      {"the second word does not fit", helloWorld - 1, 2, worldFoo},
      {"everything fits", 1000, 1, f->Measure("Hello world foo", px).x},
  };
  for (const Case& c : cases) {
    TextLayout l = f->Layout("Hello world foo", px, {c.box, 200}, TextAnchor::UpperLeft, true);
    EXPECT_EQ(Lines(*f, l, px), c.lines) << c.what;
    EXPECT_NEAR(l.size.x, c.widest, 0.01f) << c.what;
  }
}

// Ink of "Hg" in a 300 x 200 box lies on the side each anchor names.
TEST(TextLayout, AlignsInNineWays) {
  Font* f = Font::Default();
  ASSERT_TRUE(f);
  const Vector2 box(300, 200);
  const float near = 6;  // a glyph's bearing and the line's ascent and descent
  for (int i = 0; i < 9; ++i) {
    TextLayout l = f->Layout("Hg", 20, box, static_cast<TextAnchor>(i), true);
    ASSERT_FALSE(l.glyphs.empty());
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;  // from the box's top-left, y down
    for (auto& g : l.glyphs) x0 = std::min(x0, g.x0), x1 = std::max(x1, g.x1), y0 = std::min(y0, g.y0), y1 = std::max(y1, g.y1);
    int col = i % 3, row = i / 3;
    std::string what = "anchor " + std::to_string(i);
    // Where the ink should sit along each axis: start, middle or end of the box.
    float xs[] = {x0, (x0 + x1) / 2, x1}, ys[] = {y0, (y0 + y1) / 2, y1};
    EXPECT_NEAR(xs[col], box.x * col / 2, near) << what;
    EXPECT_NEAR(ys[row], box.y * row / 2, near) << what;
  }
}

// A panel scaling in (0 to 1 and a little past) scales its labels like a picture: the
// glyphs keep their atlas and their lines, and only move toward the panel's pivot.
using uitest::UiTest;

TEST_F(UiTest, ALabelScalesWithItsPanelWithoutRelayingOut) {
  Load(std::string(R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [400, 300]}}],
    "children": [{"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "A label long enough to wrap over two lines", "fontSize": 18}}]}]}]})"));
  Step();  // the 800 x 600 screen: two pixels per canvas unit
  auto* text = Find<engine::Text>("/Canvas/Panel/Label");
  engine::Transform& panel = Object("/Canvas/Panel")->transform();
  const Vector2 pivot(400, 300);
  engine::UiDrawList full;
  text->Draw(full, 1);
  ASSERT_FALSE(full.vertices().empty());
  for (float scale : {0.37f, 0.8f, 1.1f}) {
    panel.SetLocalScale({scale, scale, 1});
    engine::UiDrawList scaled;
    text->Draw(scaled, 1);
    ASSERT_EQ(scaled.vertices().size(), full.vertices().size()) << scale;
    EXPECT_EQ(scaled.commands().front().texture, full.commands().front().texture) << scale;
    for (std::size_t i = 0; i < full.vertices().size(); ++i) {
      const engine::UiVertex &a = full.vertices()[i], &b = scaled.vertices()[i];
      EXPECT_NEAR(b.x, pivot.x + (a.x - pivot.x) * scale, 1.0f) << scale;
      EXPECT_NEAR(b.y, pivot.y + (a.y - pivot.y) * scale, 1.0f) << scale;
      EXPECT_EQ(b.u, a.u);
    }
  }
}

// A font file cut short anywhere is refused, never read past its end.
TEST(FontFile, ACutShortFileIsNotAFont) {
  std::filesystem::path whole = engine::Content::Resolve("fonts/DejaVuSans.ttf");
  std::ifstream in(whole, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_GT(bytes.size(), 100000u);
  ASSERT_TRUE(Font::Readable(whole.string()));
  std::filesystem::path cut = std::filesystem::temp_directory_path() / "vornal-cut-font.ttf";
  for (std::size_t keep : {std::size_t{0}, std::size_t{4}, std::size_t{12}, std::size_t{100}, bytes.size() / 2,
                           bytes.size() - 1}) {
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, keep);
    EXPECT_FALSE(Font::Readable(cut.string())) << keep << " bytes";
  }
  std::filesystem::remove(cut);
}

// Fields stb_truetype follows without a range check are checked against their tables first:
// a font that lies about them is refused by the content check instead of read past its end.
TEST(FontFile, AFontWhoseTablesLieIsNotAFont) {
  std::filesystem::path whole = engine::Content::Resolve("fonts/DejaVuSans.ttf");
  std::ifstream in(whole, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  auto read = [&](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
    return v;
  };
  auto table = [&](std::string_view tag) {
    for (std::size_t t = 0, tables = read(4, 2); t < tables; ++t)
      if (bytes.compare(12 + t * 16, 4, tag) == 0) return std::pair<std::size_t, std::size_t>(read(12 + t * 16 + 8, 4), read(12 + t * 16 + 12, 4));
    return std::pair<std::size_t, std::size_t>(0, 0);
  };
  auto [cmap, cmapLength] = table("cmap");
  struct Case {
    const char* what;
    std::size_t at;
    int bytes;
    std::uint32_t value;
  } cases[] = {
      {"character map lists more encodings than it holds", cmap + 2, 2, 0xffff},
      {"an encoding's table starts at the map's end", cmap + 8, 4, static_cast<std::uint32_t>(cmapLength - 2)},
      {"no horizontal metrics", table("hhea").first + 34, 2, 0},
      {"more glyphs than the glyph locations hold", table("maxp").first + 4, 2, 0xffff},
  };
  std::filesystem::path lying = std::filesystem::temp_directory_path() / "vornal-lying-font.ttf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string patched = bytes;
    for (int k = 0; k < c.bytes; ++k) patched[c.at + k] = static_cast<char>(c.value >> (8 * (c.bytes - 1 - k)));
    std::ofstream(lying, std::ios::binary | std::ios::trunc) << patched;
    EXPECT_FALSE(Font::Readable(lying.string()));
  }
  std::filesystem::remove(lying);
}

}  // namespace
