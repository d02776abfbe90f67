#include "game/hud/ModernIndicator.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Texture2D.h"
#include "game/hud/FlightHud.h"

namespace game {

using engine::Rect;
using engine::Texture2D;

void ModernIndicator::Describe(engine::Describer& d) {
  Indicator::Describe(d);
  d.Field("HlineTexture", HlineTexture);
  d.Field("HlineStepTexture", HlineStepTexture);
}

void ModernIndicator::OnGUI() {
  if (!Show) return;
  if (!FlightHudDrawing()) return;  // it only draws, and only over the flying HUD
  engine::GUI::SetColor(engine::Color{0, 1, 0, 1});
  if (Mode != NavMode::Cockpit) return;
  DrawCrosshair(Texture2D::Find(Crosshair_in), CrosshairOffset);
  DrawNavEnemy();

  const int w = engine::Screen::width(), h = engine::Screen::height();
  const engine::GUIMatrix saved = engine::GUI::matrix();
  const engine::Vector2 centre{static_cast<float>(w / 2), static_cast<float>(h / 2)};
  engine::GUI::RotateAroundPivot(transform().eulerAngles().z, centre);
  if (Texture2D* line = Texture2D::Find(HlineTexture)) {
    const float lw = static_cast<float>(line->width()), lh = static_cast<float>(line->height());
    engine::GUI::DrawTexture(Rect{w / 2.0f - lw / 2, h / 2.0f - lh / 2, lw, lh}, line);
  }
  if (Texture2D* ladder = Texture2D::Find(HlineStepTexture)) {
    ladder->wrapMode = engine::TextureWrap::Repeat;
    const float lw = static_cast<float>(ladder->width());
    // Five copies over 400 pixels; one copy scrolls by per 100 units of height.
    engine::GUI::DrawTextureWithTexCoords(Rect{w / 2.0f - lw / 2, h / 2.0f - 200, lw, 400}, ladder,
                                          Rect{1, transform().position().y * 0.01f, 1, 5});
  }
  engine::GUI::SetMatrix(saved);

  // The default label style keeps this alignment for every later label.
  engine::GUI::skin().label.alignment = engine::TextAnchor::UpperLeft;
  if (const auto* body = GetComponent<engine::Rigidbody>()) {
    // The default label look, large and bold enough to read at a glance.
    engine::GUIStyle style = engine::GUI::skin().label;
    style.fontSize = 22;
    style.fontStyle = engine::FontStyle::Bold;
    engine::GUI::Label(Rect{w / 2.0f - 170, h / 2.0f - 150, 400, 30}, SpeedText(body->velocity().magnitude()), style);
  }
}

std::string ModernIndicator::SpeedText(float speed) { return std::to_string(std::lround(speed)); }

}  // namespace game
