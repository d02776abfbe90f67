#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../GlDriverLeaks.h"
#include "UiFixture.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

namespace {

// Pixels of a rectangle given from the picture's top-left corner.
struct Region {
  int x, y, w, h;
};

int CountNear(engine::Texture2D& picture, Region r, engine::Color want, float tolerance) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      engine::Color c = picture.GetPixel(x, picture.height() - 1 - y);
      if (std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < tolerance) ++n;
    }
  return n;
}

// The command a person runs to look at the widgets after a replay of clicks: the
// toggle, three clicks on "Click me", the volume slider dragged to 60 %.
TEST(WidgetShowcasePicture, ShowsTheWidgetsAfterScriptedClicks) {
  auto dir = std::filesystem::temp_directory_path() / ("vornal-ui-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto png = dir / "showcase.png";
  std::string cmd = std::string(VORNAL_BINARY) + " --offscreen --quiet --scene WidgetShowcase --frames 60" +
                    " --input " + VORNAL_TEST_DIR + "/WidgetShowcase.input.json --data-dir " + (dir / "data").string() +
                    " --screenshot " + png.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  engine::Texture2D* picture = engine::Texture2D::Load(png.string());
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 1280);

  const engine::Color text{0.91f, 0.933f, 0.988f}, card{0.094f, 0.125f, 0.188f};
  const engine::Color blue{0.231f, 0.51f, 0.965f}, amber{0.961f, 0.62f, 0.043f};
  // The click counter's label ("Clicked 3 times"), beside the button.
  Region counter{868, 238, 330, 52};
  EXPECT_GT(CountNear(*picture, counter, text, 0.15f), 150);
  EXPECT_GT(CountNear(*picture, counter, card, 0.05f), 330 * 52 / 2);
  // An empty stretch of the card has no text.
  EXPECT_EQ(CountNear(*picture, {868, 620, 300, 40}, text, 0.15f), 0);
  // The toggle's check mark and the star it shows.
  EXPECT_GT(CountNear(*picture, {658, 416, 24, 24}, blue, 0.15f), 40);
  EXPECT_GT(CountNear(*picture, {866, 414, 28, 28}, amber, 0.15f), 200);
  // The volume slider's handle sits at 60 %, left of where it started.
  EXPECT_GT(CountNear(*picture, {855, 515, 20, 18}, {1, 1, 1}, 0.1f), 200);
  EXPECT_EQ(CountNear(*picture, {988, 515, 20, 18}, {1, 1, 1}, 0.1f), 0);
}

// Real frames of the widget layer on the software renderer, 160x90, over black.
class UiPictureTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Engine::SetHeadless(false);
    OpenWindow();
  }
  static void OpenWindow() {
    engine::RenderOptions o;
    o.offscreen = true;
    o.width = 160;
    o.height = 90;
    std::string error;
    ASSERT_TRUE(engine::Render::Init(o, error)) << error;
  }
  void TearDown() override {
    UiTest::TearDown();
    engine::Render::Shutdown();
    engine::Engine::SetHeadless(true);
  }
  // Red of the middle pixel, 0-255.
  static int MiddleRed() {
    std::vector<std::uint8_t> px = engine::Render::renderer()->ReadPixels();
    return px[(45 * 160 + 80) * 4];
  }
};

// A group on the root canvas itself fades what the canvas holds once.
TEST_F(UiPictureTest, GroupOnTheRootCanvasFadesOnce) {
  Load(R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"screenMatchMode": "ConstantPixelSize"}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.5}}], "children": [
    {"name": "White", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
      {"type": "Image"}]}]})");
  Step(2);
  EXPECT_NEAR(MiddleRed(), 128, 3);
}

// A picture from a file and a glyph atlas keep no pixels once the GL textures hold them:
// a later window draws the same frame from them, and read they come back as they were.
TEST_F(UiPictureTest, PicturesLetTheirPixelsGoAndComeBackTheSame) {
  Load(R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"screenMatchMode": "ConstantPixelSize"}}],
    "children": [
    {"name": "Ring", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1]}},
      {"type": "Image", "fields": {"sprite": "textures/ui/ring.png"}}]},
    {"name": "Label", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1]}},
      {"type": "Text", "fields": {"text": "Ag", "fontSize": 40}}]}]})");
  engine::Texture2D* ring = engine::Texture2D::Load("textures/ui/ring.png");
  engine::Texture2D* atlas = engine::Font::Default()->Layout("Ag", 40, {80, 90}, engine::TextAnchor::UpperLeft, false).atlas;
  ASSERT_TRUE(ring && atlas);
  const std::vector<std::uint8_t> ringPixels = ring->pixels(), atlasPixels = atlas->pixels();
  Step(2);
  const std::vector<std::uint8_t> first = engine::Render::renderer()->ReadPixels();
  EXPECT_FALSE(ring->holdsPixels());
  EXPECT_FALSE(atlas->holdsPixels());

  if (!gltest::kSecondWindowChecked) return;
  engine::Render::Shutdown();
  OpenWindow();
  Step(2);
  EXPECT_EQ(engine::Render::renderer()->ReadPixels(), first);
  EXPECT_FALSE(ring->holdsPixels());
  EXPECT_EQ(ring->pixels(), ringPixels);
  EXPECT_EQ(atlas->pixels(), atlasPixels);
}

}  // namespace

namespace {

// Pictures at their size and scaled, glyphs and plain rectangles over them: drawn from the
// shared pages in fewer draw calls, the frame is the one their own textures give.
TEST_F(UiPictureTest, PicturesFromTheAtlasLookAsFromTheirOwnTextures) {
  engine::UiDrawList list;
  auto quad = [&](float x, float y, float w, float h, const engine::Rect& uv, engine::Texture2D* t, engine::Color c) {
    list.Quad({engine::Vector2{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}}, uv, c, t);
  };
  engine::Texture2D* check = engine::Texture2D::Load("textures/ui/check.png");
  engine::Texture2D* rounded = engine::Texture2D::Load("textures/ui/rounded.png");
  ASSERT_TRUE(check && rounded);
  quad(0, 0, 160, 90, {0, 0, 1, 1}, nullptr, {0.2f, 0.3f, 0.4f, 1});
  quad(4, 20, 64, 64, {0, 0, 1, 1}, check, engine::Color::white());
  quad(70, 6, 86, 37, {0, 0, 1, 1}, rounded, {1, 0.6f, 0.2f, 0.9f});
  quad(30, 2, 40, 30, {0.25f, 0.25f, 0.5f, 0.5f}, check, {0.5f, 1, 0.5f, 1});
  for (int size : {13, 30}) {
    engine::TextLayout text = engine::Font::Default()->Layout("Ag%", size, {90, 40}, engine::TextAnchor::UpperLeft, false);
    for (const engine::GlyphQuad& g : text.glyphs)
      quad(72 + g.x0, 86 - g.y1 - (size - 13) * 1.5f, g.x1 - g.x0, g.y1 - g.y0, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0},
           text.atlas, {1, 1, 0.8f, 1});
  }
  quad(60, 40, 30, 10, {0, 0, 1, 1}, nullptr, {1, 1, 1, 0.5f});

  engine::Renderer* r = engine::Render::renderer();
  engine::UiRenderer ui;
  std::string error;
  ASSERT_TRUE(ui.Init(error)) << error;
  auto frame = [&](engine::UiAtlas* atlas) {
    r->BeginFrame(160, 90);
    r->BindFrameFor2D();
    ui.Draw(list, 160, 90, atlas);
    r->EndFrame();
    return r->ReadPixels();
  };
  const std::vector<std::uint8_t> alone = frame(nullptr);
  const int drawsAlone = ui.drawCalls();
  EXPECT_EQ(frame(&engine::UiAtlas::Shared()), alone);
  EXPECT_LT(ui.drawCalls(), drawsAlone);
}

}  // namespace

namespace {

// A picture with a clear middle and solid white sides, shown whole, turned, and in strips
// that end a fraction of a texel from where clear or white turns see-through, over a
// backdrop: left out where clear and drawn plain where solid white, the frame is the one
// every quad sampled in full gives.
TEST_F(UiPictureTest, LeavingOutClearPartsAndDrawingSolidOnesPlainChangesNoPixel) {
  // Columns 0-3 and 28-31 solid white, 4-7 and 24-27 see-through orange, 8-23 clear.
  auto fill = [](std::vector<std::uint8_t>& px) {
    px.assign(32 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) {
        std::uint8_t* p = &px[static_cast<std::size_t>(y * 32 + x) * 4];
        const bool white = x < 4 || x >= 28, orange = (x >= 4 && x < 8) || (x >= 24 && x < 28);
        if (white || orange) p[0] = 255, p[1] = white ? 255 : 90, p[2] = white ? 255 : 30, p[3] = white ? 255 : 160;
      }
  };
  engine::Texture2D picture(32, 16);
  fill(picture.mutablePixels());
  picture.LetPixelsGo(fill);

  engine::UiDrawList list;
  auto quad = [&](std::array<engine::Vector2, 4> at, const engine::Rect& uv, engine::Color c) {
    list.Quad(at, uv, c, &picture);
  };
  list.Quad({engine::Vector2{0, 0}, {0, 90}, {160, 90}, {160, 0}}, {0, 0, 1, 1}, {0.1f, 0.3f, 0.5f, 1}, nullptr);
  quad({engine::Vector2{3, 3}, {3, 43}, {83, 43}, {83, 3}}, {0, 0, 1, 1}, {1, 1, 1, 0.8f});
  quad({engine::Vector2{100, 4}, {88, 30}, {140, 44}, {152, 18}}, {0, 0, 1, 1}, {0.7f, 1, 0.7f, 1});  // turned
  const float strips[][2] = {{0.2f, 3.3f},   {0.2f, 3.6f},   {8.3f, 11.9f},  {8.6f, 11.4f},
                             {12.5f, 19.5f}, {20.1f, 23.9f}, {28.4f, 31.8f}, {29.6f, 32}};  // texels
  float x = 2;
  for (const auto& s : strips) {  // four pixels a texel
    const float w = (s[1] - s[0]) * 4;
    quad({engine::Vector2{x, 50}, {x, 86}, {x + w, 86}, {x + w, 50}}, {s[0] / 32, 0, (s[1] - s[0]) / 32, 1},
         {1, 0.8f, 0.6f, 0.9f});
    x += w + 3;
  }
  list.Quad({engine::Vector2{60, 20}, {60, 35}, {120, 35}, {120, 20}}, {0, 0, 1, 1}, {1, 1, 1, 0.4f}, nullptr);

  engine::Renderer* r = engine::Render::renderer();
  engine::UiRenderer ui;
  std::string error;
  ASSERT_TRUE(ui.Init(error)) << error;
  auto frame = [&](bool plain) {
    r->BeginFrame(160, 90);
    r->BindFrameFor2D();
    ui.Draw(list, 160, 90, &engine::UiAtlas::Shared(), plain);
    r->EndFrame();
    return r->ReadPixels();
  };
  const std::vector<std::uint8_t> sampled = frame(false);
  EXPECT_EQ(frame(true), sampled);
}

}  // namespace
