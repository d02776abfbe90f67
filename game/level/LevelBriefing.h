#pragma once
// A level's name and briefing, authored in its group. When the level comes alive the
// briefing line of the HUD shows them; the level selection lists the same texts.
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class LevelBriefing : public engine::Component {
  VORNAL_COMPONENT(LevelBriefing)
 public:
  std::string Title;
  std::string Text;
  engine::Ref<engine::Text> Label;  // the HUD's briefing line

  void Describe(engine::Describer& d) override;
  void Start() override;
};

}  // namespace game
