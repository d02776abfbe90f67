#include "game/hud/MissionWayPoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void MissionWayPoint::Describe(engine::Describer& d) {
  d.Field("img", img);
  d.Field("target", target);
  d.Field("Distance", Distance);
  d.Field("Player", Player);
  d.Field("KeepClear", KeepClear);
}

namespace {

struct Box {
  Vector2 min, max;
  bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

// A widget's rectangle on screen, pixels from the bottom-left.
Box ScreenBox(const engine::RectTransform& r) {
  const Vector2 size = r.screenSize();
  const Vector2 min = r.position() - Vector2{r.pivot.x * size.x, r.pivot.y * size.y};
  return {min, min + size};
}

}  // namespace

// `at` is the pin's pivot, [lo, hi] the pin and label about it, [min, max] where the
// pivot may go on screen. Of the places just beside a read-out, straight across from
// `at`, the nearest that covers none wins; with none free the pin stays where it is.
Vector2 MissionWayPoint::ClearOfReadouts(Vector2 at, Vector2 lo, Vector2 hi, Vector2 min, Vector2 max) const {
  std::vector<Box> readouts;
  for (const auto& r : KeepClear)
    if (r && r->gameObject().activeInHierarchy()) readouts.push_back(ScreenBox(*r));
  auto clear = [&](Vector2 p) {
    if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
    const Box pin{p + lo, p + hi};
    for (const Box& b : readouts)
      if (pin.Overlaps(b)) return false;
    return true;
  };
  if (clear(at)) return at;
  Vector2 best = at;
  float bestDistance = INFINITY;
  for (const Box& b : readouts)
    for (Vector2 p : {Vector2{at.x, b.min.y - hi.y}, Vector2{at.x, b.max.y - lo.y}, Vector2{b.min.x - hi.x, at.y},
                      Vector2{b.max.x - lo.x, at.y}}) {
      const float distance = Vector2::Distance(p, at);
      if (distance < bestDistance && clear(p)) best = p, bestDistance = distance;
    }
  return best;
}

void MissionWayPoint::Update() {
  if (img) {
    // A destroyed target leaves nothing to point at: the marker goes, the label stays.
    img->SetEnabled(static_cast<bool>(target));
    auto* camera = engine::Camera::main();
    if (!camera) camera = engine::Camera::current();  // the cockpit view is not tagged main
    auto* rect = img->rectTransform();
    if (target && camera && rect) {
      const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
      const Vector2 half = rect->screenSize() * 0.5f;
      // The box kept on screen, about the pin's pivot: the pin and a label that rides on it,
      // so the distance is never cut at an edge.
      Vector2 lo{-half.x, -half.y}, hi = half;
      auto* label = Distance ? Distance->rectTransform() : nullptr;
      if (label && label->transform().IsChildOf(rect->transform())) {
        const Vector2 size = label->screenSize();
        const Vector2 min = label->position() - rect->position() - Vector2{label->pivot.x * size.x, label->pivot.y * size.y};
        lo = {std::min(lo.x, min.x), std::min(lo.y, min.y)};
        hi = {std::max(hi.x, min.x + size.x), std::max(hi.y, min.y + size.y)};
      }
      const Vector3 aim = target->transform().position();
      const Vector3 screen = camera->WorldToScreenPoint(aim);
      float x = screen.x, y = screen.y;
      if (Vector3::Dot(aim - transform().position(), transform().forward()) < 0)
        x = screen.x > static_cast<float>(engine::Screen::width() / 2) ? w - hi.x : -lo.x;
      const Vector2 min{-lo.x, -lo.y}, max{std::max(-lo.x, w - hi.x), std::max(-lo.y, h - hi.y)};
      x = std::clamp(x, min.x, max.x);
      y = std::clamp(y, min.y, max.y);
      rect->SetPosition(ClearOfReadouts({x, y}, lo, hi, min, max));
    }
  }
  // No player, no distance to tell: the last one stays written.
  if (Distance && Player)
    Distance->SetText(
        std::to_string(static_cast<long long>(Vector3::Distance(Player->transform().position(), transform().position()))) + "m");
}

}  // namespace game
