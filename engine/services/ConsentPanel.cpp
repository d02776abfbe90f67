#include "engine/services/ConsentPanel.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/services/Consent.h"
#include "engine/ui/GUI.h"

namespace engine {
namespace {

Ref<ConsentPanel> panel;

constexpr const char* kQuestion =
    "Vornal is free because of adverts. May our advertising partners use data about this device "
    "to show you adverts that suit you? Either way you get the same game, and you can play at once.";

}  // namespace

void ConsentPanel::Ensure() {
  if (panel) return;
  GameObject* g = World::Get().CreateObject("ConsentPanel");
  DontDestroyOnLoad(g);
  panel = g->AddComponent<ConsentPanel>();
}

void ConsentPanel::OnGUI() {
  if (!Consent::FormShowing()) return;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float unit = std::min(w / 1280.0f, h / 720.0f);
  GUI::DrawRect({0, 0, w, h}, {0, 0, 0, 0.6f});
  Rect box{w * 0.5f - 330 * unit, h * 0.5f - 170 * unit, 660 * unit, 340 * unit};
  GUI::DrawRect(box, {0.06f, 0.09f, 0.15f, 1.0f});
  GUIStyle title;
  title.fontSize = static_cast<int>(34 * unit);
  title.fontStyle = FontStyle::Bold;
  title.alignment = TextAnchor::MiddleCenter;
  GUI::Label({box.x, box.y + 18 * unit, box.width, 50 * unit}, "Your privacy", title);
  GUIStyle body;
  body.fontSize = static_cast<int>(21 * unit);
  body.wordWrap = true;
  body.alignment = TextAnchor::UpperCenter;
  body.textColor = {0.85f, 0.89f, 0.96f, 1};
  GUI::Label({box.x + 36 * unit, box.y + 86 * unit, box.width - 72 * unit, 150 * unit}, kQuestion, body);
  float bw = 250 * unit, bh = 64 * unit, by = box.y + box.height - bh - 28 * unit;
  if (AnswerButton({box.x + 40 * unit, by, bw, bh}, "Not now", {0.2f, 0.25f, 0.34f, 1}, unit))
    Consent::AnswerForm(false);
  else if (AnswerButton({box.x + box.width - 40 * unit - bw, by, bw, bh}, "Accept", {0.96f, 0.62f, 0.04f, 1}, unit))
    Consent::AnswerForm(true);
}

// Both answers are the same size and equally easy to reach.
bool ConsentPanel::AnswerButton(const Rect& r, const char* caption, const Color& fill, float unit) {
  bool clicked = GUI::Button(r, "");
  GUI::DrawRect(r, fill);
  GUIStyle style;
  style.fontSize = static_cast<int>(24 * unit);
  style.fontStyle = FontStyle::Bold;
  style.alignment = TextAnchor::MiddleCenter;
  style.textColor = fill.r > 0.5f ? Color{0.06f, 0.08f, 0.12f, 1} : Color::white();
  GUI::Label(r, caption, style);
  return clicked;
}

}  // namespace engine
