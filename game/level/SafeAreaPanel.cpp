/*
 * Refits the rectangle to the screen's safe area at Start and on each Update, through its anchors.
 */
#include "game/level/SafeAreaPanel.h"

#include "engine/render/Screen.h"
#include "engine/services/ScreenFacts.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeAreaPanel::Start() { Fit(); }

// Every frame: the window may be resized or the phone turned.
void SafeAreaPanel::Update() { Fit(); }

void SafeAreaPanel::Fit() {
  auto* rt = GetComponent<engine::RectTransform>();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (!rt || w <= 0 || h <= 0) return;
  const engine::Rect safe = engine::ScreenFacts::SafeArea();
  // Anchors are fractions of the screen: a safe x of 100 on a width of 2000 gives 0.05.
  rt->anchorMin = {safe.x / w, safe.y / h};
  rt->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
  // Zero size and offset put the edges right on the anchors.
  rt->sizeDelta = {0, 0};
  rt->anchoredPosition = {0, 0};
}

}  // namespace game
