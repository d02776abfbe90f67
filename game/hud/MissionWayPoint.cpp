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
      const Vector3 aim = target->transform().position();
      const Vector3 screen = camera->WorldToScreenPoint(aim);
      float x = screen.x, y = screen.y;
      if (Vector3::Dot(aim - transform().position(), transform().forward()) < 0)
        x = screen.x > static_cast<float>(engine::Screen::width() / 2) ? w - half.x : half.x;
      x = std::clamp(x, half.x, std::max(half.x, w - half.x));
      y = std::clamp(y, half.y, std::max(half.y, h - half.y));
      rect->SetPosition({x, y});
    }
  }
  // No player, no distance to tell: the last one stays written.
  if (Distance && Player)
    Distance->SetText(
        std::to_string(static_cast<long long>(Vector3::Distance(Player->transform().position(), transform().position()))) + "m");
}

}  // namespace game
