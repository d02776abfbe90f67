/*
 * Draws a caption and a spinning picture, sized and placed afresh from the screen's dimensions in
 * each OnGUI call.
 */
#include "showcase/GuiBadge.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"

namespace showcase {

void GuiBadge::Describe(engine::Describer& d) {
  d.Field("picture", picture);
  d.Field("caption", caption);
  d.Field("degreesPerSecond", degreesPerSecond);
}

void GuiBadge::OnGUI() {
  using engine::Rect;
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // On a screen 1080 high this is round(48.6) = 49, and the font size below becomes round(22.05) =
  // 22.
  float size = std::round(h * 0.045f);
  Rect icon(w - size * 1.6f, h - size * 1.25f, size, size);
  engine::GUIStyle style = engine::GUI::skin().label;
  style.fontSize = static_cast<int>(std::round(size * 0.45f));
  style.alignment = engine::TextAnchor::MiddleRight;
  style.textColor = {0.6f, 0.66f, 0.76f, 1};
  engine::GUI::Label(Rect(icon.x - size * 6.3f, icon.y, size * 6, size), caption, style);
  // The remainder keeps the angle within one turn: at 90 degrees a second, 5 seconds give 450,
  // drawn as 90.
  float turn = std::fmod(static_cast<float>(engine::Time::realtimeSinceStartup()) * degreesPerSecond, 360.0f);
  // The label is already drawn by now, so the turn and the tint below don't touch it.
  engine::GUI::RotateAroundPivot(turn, {icon.x + size / 2, icon.y + size / 2});
  engine::GUI::SetColor({0.23f, 0.52f, 0.96f, 0.9f});
  engine::GUI::DrawTexture(icon, picture);
}

}  // namespace showcase
