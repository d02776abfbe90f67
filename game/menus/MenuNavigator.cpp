/*
 * Drives a menu from keys or a pad. Each Update finds the topmost active panel, makes sure the
 * selected widget is still one of its candidates, and turns input into Move, Confirm or Back.
 * LateUpdate then lays the highlight frame over the selection. The selection exists even while the
 * frame is hidden; showing_ only records whether the keys or the pointer were used last.
 */
#include "game/menus/MenuNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Adverts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace game {
namespace {

using engine::Vector2;

constexpr float kFirstRepeat = 0.45f;  // seconds a held direction waits before repeating
constexpr float kRepeat = 0.16f;

// Corners 0 and 2 are diagonally opposite, so their mean is the centre. A widget without a
// RectTransform counts as being at the origin.
Vector2 Centre(const engine::Selectable& s) {
  auto* rt = s.GetComponent<engine::RectTransform>();
  if (!rt) return {};
  auto c = rt->GetWorldCorners();
  return (c[0] + c[2]) * 0.5f;
}

// A widget with zero width or height cannot be seen, so it must not take the selection.
bool OnScreen(const engine::Selectable& s) {
  auto* rt = s.GetComponent<engine::RectTransform>();
  return rt && rt->screenSize().x > 0 && rt->screenSize().y > 0;
}

// The widget to go to first: the topmost, then the leftmost.
engine::Selectable* First(const std::vector<engine::Selectable*>& all) {
  engine::Selectable* best = nullptr;
  for (auto* s : all) {
    if (!best) best = s;
    Vector2 a = Centre(*s), b = Centre(*best);
    // Heights within 1 unit count as the same row: with centres at y 300 and 300.5, the smaller x
    // wins.
    if (a.y > b.y + 1.0f || (std::fabs(a.y - b.y) <= 1.0f && a.x < b.x)) best = s;
  }
  return best;
}

}  // namespace

void MenuNavigator::Describe(engine::Describer& d) {
  d.Field("panels", panels);
  d.Field("backButtons", backButtons);
  d.Field("defaultWidgets", defaultWidgets);
  d.Field("highlight", highlight);
  d.Field("padding", padding);
}

void MenuNavigator::Start() {
  if (highlight) highlight->gameObject().SetActive(false);
}

engine::GameObject* MenuNavigator::TopPanel(int* index) const {
  // Searched from the back because later panels lie on top. When none is active, index is left
  // untouched, which is why Update starts it at -1.
  for (int i = static_cast<int>(panels.size()) - 1; i >= 0; --i)
    if (panels[i] && panels[i]->activeInHierarchy()) {
      if (index) *index = i;
      return panels[i].get();
    }
  return nullptr;
}

std::vector<engine::Selectable*> MenuNavigator::Candidates() const {
  std::vector<engine::Selectable*> out;
  engine::GameObject* top = TopPanel();
  if (!top) return out;
  for (auto* s : top->GetComponentsInChildren<engine::Selectable>())
    if (s->enabled() && s->IsInteractable() && OnScreen(*s)) out.push_back(s);
  return out;
}

// Arrows, W/A/S/D, the stick and the d-pad all feed the two axes.
Vector2 MenuNavigator::ReadDirection() {
  Vector2 axes(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"));
  Vector2 dir;
  // Only the stronger axis counts, and only from 0.5 up, so the result is never diagonal: (0.8,
  // 0.6) gives right, (0.3, 0.4) gives nothing.
  if (std::fabs(axes.x) >= 0.5f && std::fabs(axes.x) >= std::fabs(axes.y)) dir.x = axes.x > 0 ? 1.0f : -1.0f;
  else if (std::fabs(axes.y) >= 0.5f) dir.y = axes.y > 0 ? 1.0f : -1.0f;
  double now = engine::Time::realtimeSinceStartup();
  // Letting go clears the held direction, so the next press acts at once instead of waiting for a
  // repeat.
  if (dir == Vector2()) {
    heldDirection_ = dir;
    return dir;
  }
  if (dir != heldDirection_) {
    heldDirection_ = dir;
    repeatAt_ = now + kFirstRepeat;
    return dir;
  }
  if (now >= repeatAt_) {
    repeatAt_ = now + kRepeat;
    return dir;
  }
  return {};
}

void MenuNavigator::Update() {
  // The keys belong to a full-screen advert while it shows, as the clicks do.
  if (engine::Ads::CurrentlyShowing() != engine::Ads::Showing::None) return;
  int panelIndex = -1;
  engine::GameObject* top = TopPanel(&panelIndex);
  auto all = Candidates();
  bool stillThere = false;
  for (auto* s : all) stillThere = stillThere || s == selected_.get();
  // A new panel, or a selected widget that was disabled or hidden, brings the selection back to
  // the panel's default. This comes before the input is handled, so Confirm cannot press a widget
  // that has gone.
  if (top != panel_.get() || !stillThere) {
    panel_ = top;
    selected_ = Default(panelIndex, all);
  }
  bool pointerHeld = false;
  for (const engine::Pointer& p : engine::Input::pointers()) {
    if (p.pressed) showing_ = false;
    pointerHeld = pointerHeld || p.held;
  }
  // A drag (the showroom's track pad) feeds the same axes as the keys.
  Vector2 dir = pointerHeld ? Vector2() : ReadDirection();
  bool confirm = engine::Input::GetKeyDown(engine::KeyCode::Return) || engine::Input::GetButtonDown("Fire1");
  bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape);
  if (dir == Vector2() && !confirm && !back) return;
  // The first arrow only shows where the highlight is.
  bool wasShowing = showing_;
  // Confirm acts even when the highlight was hidden, whereas a direction then only reveals it.
  if (dir != Vector2() || confirm) showing_ = true;
  if (dir != Vector2() && wasShowing) Move(dir);
  if (confirm) Confirm();
  if (back) Back(panelIndex);
}

void MenuNavigator::Move(Vector2 direction) {
  engine::Selectable* current = selected_.get();
  if (auto* slider = dynamic_cast<engine::Slider*>(current); slider && direction.x != 0) {
    // Whole-number sliders move by 1, others by a twentieth of their range: 0 to 1 moves by 0.05.
    // Up and down do not enter this branch, so they can leave the slider.
    float step = (slider->maxValue - slider->minValue) / (slider->wholeNumbers ? std::max(1.0f, slider->maxValue - slider->minValue) : 20.0f);
    slider->SetValue(slider->value + direction.x * step);
    return;
  }
  if (!current) {
    selected_ = First(Candidates());
    return;
  }
  Vector2 from = Centre(*current);
  engine::Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (auto* s : Candidates()) {
    if (s == current) continue;
    Vector2 d = Centre(*s) - from;
    float along = d.x * direction.x + d.y * direction.y;
    // The sideways distance counts double, so a widget straight ahead beats a nearer one off to
    // the side. Going right, an offset of (100, 0) scores 100, while (60, 30) scores 60 + 2 * 30 =
    // 120. If nothing lies that way, the selection stays.
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    if (along <= 1.0f) continue;
    float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (best) selected_ = best;
}

void MenuNavigator::Confirm() {
  // With nothing selected both casts give null and nothing happens; a selected slider ignores
  // confirm too.
  engine::Selectable* s = selected_.get();
  if (auto* button = dynamic_cast<engine::Button*>(s)) button->Press();
  else if (auto* toggle = dynamic_cast<engine::Toggle*>(s); toggle && toggle->IsInteractable()) toggle->SetIsOn(!toggle->isOn);
}

// The configured widget is taken only if it is among the candidates, so a disabled one falls back
// to First, which returns null for an empty list.
engine::Selectable* MenuNavigator::Default(int panelIndex, const std::vector<engine::Selectable*>& all) const {
  if (panelIndex >= 0 && panelIndex < static_cast<int>(defaultWidgets.size()))
    for (auto* s : all)
      if (s == defaultWidgets[panelIndex].get()) return s;
  return First(all);
}

void MenuNavigator::Back(int panelIndex) {
  // Covers both no active panel (-1) and a backButtons list shorter than panels.
  if (panelIndex < 0 || panelIndex >= static_cast<int>(backButtons.size())) return;
  if (engine::Button* b = backButtons[panelIndex].get(); b && b->gameObject().activeInHierarchy()) b->Press();
}

// After every Update, so the frame sits where the widgets are this frame.
void MenuNavigator::LateUpdate() {
  if (!highlight) return;
  engine::Selectable* s = selected_.get();
  bool show = showing_ && s && s->gameObject().activeInHierarchy();
  if (highlight->gameObject().activeSelf() != show) highlight->gameObject().SetActive(show);
  if (!show) return;
  auto* canvas = highlight->gameObject().GetComponentInParent<engine::Canvas>();
  // Selections come out of Candidates, where OnScreen has already required a RectTransform.
  auto* target = s->GetComponent<engine::RectTransform>();
  float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1.0f;
  auto c = target->GetWorldCorners();
  highlight->anchorMin = highlight->anchorMax = {0, 0};
  highlight->pivot = {0.5f, 0.5f};
  // World corners are divided by the canvas scale to get canvas units. Corners (200, 100) and
  // (400, 200) at scale 2 with padding 10 give position (150, 75) and size (120, 70).
  highlight->anchoredPosition = (c[0] + c[2]) * (0.5f / scale);
  highlight->sizeDelta = (c[2] - c[0]) * (1.0f / scale) + Vector2(padding, padding) * 2.0f;
}

}  // namespace game
