#include "game/hud/MissionWayPoint.h"

#include <algorithm>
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
      x = std::clamp(x, -lo.x, std::max(-lo.x, w - hi.x));
      y = std::clamp(y, -lo.y, std::max(-lo.y, h - hi.y));
      rect->SetPosition({x, y});
    }
  }
  // No player, no distance to tell: the last one stays written.
  if (Distance && Player)
    Distance->SetText(
        std::to_string(static_cast<long long>(Vector3::Distance(Player->transform().position(), transform().position()))) + "m");
}

}  // namespace game
