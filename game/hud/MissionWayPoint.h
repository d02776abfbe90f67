#pragma once
// Keeps a screen image over the mission target, pinned to the screen edge while the
// target is off screen or behind, and writes the distance beside it.
#include "engine/core/Object.h"

namespace engine {
class Image;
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

  void Describe(engine::Describer& d) override;
  void Update() override;
};

}  // namespace game
