// The widget layer's share of a frame at 1280x720 offscreen on this machine's GL: a HUD's
// worth of pictures, panels and labels drawn and waited for, from the atlas pages or each
// picture from its own texture.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

namespace {
using namespace engine;

void Box(UiDrawList& list, float x, float y, float w, float h, Texture2D* t, const Color& c) {
  // The corners start at (x, y) and go through (x, y + h), so y is the box's lower edge here,
  // unlike in Label. A null texture gives a plain coloured box.
  list.Quad({Vector2{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}}, {0, 0, 1, 1}, c, t);
}

void Label(UiDrawList& list, float x, float y, const std::string& text, int size) {
  TextLayout layout = Font::Default(size > 20)->Layout(text, size, {600, 100}, TextAnchor::UpperLeft, false);
  // Glyph offsets are subtracted from y, so y is the top of the text and larger offsets land lower
  // on the screen.
  for (const GlyphQuad& g : layout.glyphs)
    list.Quad({Vector2{x + g.x0, y - g.y1}, {x + g.x0, y - g.y0}, {x + g.x1, y - g.y0}, {x + g.x1, y - g.y1}},
              {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, Color::white(), layout.atlas);
}

// Panels with labels on them, icons beside, a radar face and markers: the flight HUD's mix.
UiDrawList HudLikeList() {
  UiDrawList list;
  const char* icons[] = {"textures/hud/crosshair.png", "textures/hud/marker-enemy.png", "textures/hud/marker-ground.png",
                         "textures/weapons/lock-on.png", "textures/hud/waypoint.png", "textures/hud/minimap-enemy.png",
                         "textures/ui/round.png", "textures/ui/ring.png"};
  const Color panel{0.1f, 0.13f, 0.2f, 0.85f};
  // Panels are 180 wide on a step of 200, from x = 40 to 1220, so all six fit the 1280 width.
  for (int i = 0; i < 6; ++i) {
    const float x = 40.0f + i * 200, y = 690;
    Box(list, x, y - 60, 180, 60, Texture2D::Load("textures/ui/rounded.png"), panel);
    Label(list, x + 10, y - 8, "TIME LEFT", 15);
    Label(list, x + 10, y - 28, std::to_string(100 + i * 37), 28);
  }
  Box(list, 1020, 360, 240, 240, Texture2D::Load("textures/hud/radar-face.png"), Color::white());
  // The multipliers scatter the icons repeatably: i = 8 lands at (148, 176). Neighbours in the
  // list use different pictures, which is where drawing from separate textures differs most from
  // drawing from shared pages.
  for (int i = 0; i < 24; ++i)
    Box(list, 100.0f + (i * 131) % 1000, 120.0f + (i * 57) % 400, 48, 48, Texture2D::Load(icons[i % 8]), Color::white());
  for (int i = 0; i < 4; ++i) {
    Box(list, 980, 300.0f - i * 44, 250, 38, nullptr, panel);
    Label(list, 990, 330.0f - i * 44, "GUN  Ammo :40/600", 17);
  }
  Label(list, 340, 560, "Last Stand: Everything the raiders have left: aces, heavies,", 19);
  return list;
}

void WidgetLayerFrame(benchmark::State& state) {
  RenderOptions options;
  options.offscreen = true;
  options.width = 1280;
  options.height = 720;
  std::string error;
  if (!Render::Init(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    // The inner scope destroys the widget renderer before Render::Shutdown takes down the renderer
    // it draws with.
    UiRenderer ui;
    // No return is needed on failure: after SkipWithError the timed loop runs no iterations, and
    // control still reaches Render::Shutdown.
    if (!ui.Init(error)) state.SkipWithError(error.c_str());
    // Built once before the loop, so text layout and picture loading are not timed.
    UiDrawList list = HudLikeList();
    UiAtlas* atlas = state.range(0) ? &UiAtlas::Shared() : nullptr;
    Renderer* r = Render::renderer();
    for (auto _ : state) {
      r->BeginFrame(1280, 720);
      r->BindFrameFor2D();
      ui.Draw(list, 1280, 720, atlas);
      r->EndFrame();
      // Waiting here charges each iteration with the drawing itself, not just with issuing the
      // commands.
      r->Finish();
    }
    state.counters["draws"] = ui.drawCalls();
  }
  Render::Shutdown();
}
// Wall time is used because time spent waiting in Finish need not show up as CPU time.
BENCHMARK(WidgetLayerFrame)->ArgName("atlas")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
