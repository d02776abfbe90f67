#pragma once
// Keeps a screen image over the mission target, pinned to the screen edge while the
// target is off screen or behind, and writes the distance beside it.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MissionWayPoint : public engine::Component {
  VORNAL_COMPONENT(MissionWayPoint)
 public:
  engine::Ref<engine::Image> img;  // the marker
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Text> Distance;  // "153m": from Player to this component's object
  engine::Ref<engine::GameObject> Player;
  // HUD read-outs the pin and its label never cover (the mission status, the hull bar):
  // a pin that would lands just beside them, the shortest way.
  std::vector<engine::Ref<engine::RectTransform>> KeepClear;

  void Describe(engine::Describer& d) override;
  void Update() override;

 private:
  engine::Vector2 ClearOfReadouts(engine::Vector2 at, engine::Vector2 lo, engine::Vector2 hi, engine::Vector2 min,
                                  engine::Vector2 max) const;
};

}  // namespace game
