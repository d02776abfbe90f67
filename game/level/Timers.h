#pragma once
// The lose-by-time rule: a countdown in whole seconds of game time; below 0 the game is over.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

class Timers : public engine::Component {
  VORNAL_COMPONENT(Timers)
 public:
  engine::Ref<engine::Text> Timess;
  int timess = 120;  // seconds left

  static engine::Ref<Timers> instance;
  static constexpr int kHurrySeconds = 10;  // the clock turns red from here on


  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

  // Minutes and seconds: 158 -> "2:38", 0 -> "0:00".
  static std::string Label(int seconds);

 private:
  engine::Color calm_;  // the label's authored colour
  engine::Routine LooseTime();
};

}  // namespace game
