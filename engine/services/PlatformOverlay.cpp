/*
 * Paints the busy spinner and the current notice from a component that Ensure() creates on demand.
 * It keeps no drawing state of its own: OnGUI asks Services for the flag and the text on each
 * call, so both vanish once Services stops reporting them.
 */
#include "engine/services/PlatformOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/services/Platform.h"
#include "engine/ui/GUI.h"

namespace engine {
namespace {

Ref<PlatformOverlay> overlay;

}  // namespace

void PlatformOverlay::Ensure() {
  if (overlay) return;
  GameObject* g = World::Get().CreateObject("PlatformOverlay");
  DontDestroyOnLoad(g);
  overlay = g->AddComponent<PlatformOverlay>();
}

void PlatformOverlay::OnGUI() {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (Services::BusyIndicatorShowing()) DrawSpinner(w, h);
  DrawNotice(w, h);
}

// Twelve spokes, the brightest one going round once a second.
void PlatformOverlay::DrawSpinner(float w, float h) {
  float size = std::min(w, h) * 0.09f;
  Vector2 centre{w * 0.5f, h * 0.5f};
  GUI::DrawRect({centre.x - size, centre.y - size, size * 2, size * 2}, {0, 0, 0, 0.45f});
  int lead = static_cast<int>(std::fmod(Time::realtimeSinceStartup(), 1.0) * 12);
  GUIMatrix base = GUI::matrix();
  for (int i = 0; i < 12; ++i) {
    // Adding 12 keeps the remainder from going negative. At 3.5 seconds lead is 6: spoke 6 has age
    // 0 and alpha 1, spoke 5 about 0.93, and spoke 7, with age 11, about 0.27.
    float age = static_cast<float>((lead - i + 12) % 12);
    float alpha = 1.0f - 0.8f * age / 12.0f;
    GUI::SetMatrix(base);
    GUI::RotateAroundPivot(i * 30.0f, centre);
    GUI::DrawRect({centre.x - size * 0.06f, centre.y - size * 0.8f, size * 0.12f, size * 0.36f}, {1, 1, 1, alpha});
  }
  // Puts the matrix back as found, so the notice drawn next is not turned by the last spoke's 330
  // degrees.
  GUI::SetMatrix(base);
}

void PlatformOverlay::DrawNotice(float w, float h) {
  std::string text = Services::CurrentNotice();
  if (text.empty()) return;
  GUIStyle style;
  style.fontSize = std::max(14, static_cast<int>(h * 0.028f));
  style.alignment = TextAnchor::MiddleCenter;
  Vector2 size = GUI::CalcSize(text, style);
  float pad = static_cast<float>(style.fontSize);
  // Half of the three added pads lies left of the text, which keeps the box centred.
  Rect box{(w - size.x) * 0.5f - pad * 1.5f, h * 0.8f - size.y, size.x + pad * 3.0f, size.y + pad * 1.6f};
  GUI::DrawRect(box, {0.05f, 0.07f, 0.1f, 0.97f});
  GUI::Label(box, text, style);
}

}  // namespace engine
