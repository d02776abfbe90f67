#pragma once
// Sets the master volume from a slider and shows it.
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace showcase {

class VolumeControl : public engine::Component {
  VORNAL_COMPONENT(VolumeControl)
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> label;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void SetMasterVolume(float volume);

 private:
  void Show(float volume);
};

}  // namespace showcase
