#pragma once
// The briefing of the chosen level, read from the stored "level".
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class MissionUI : public engine::Component {
  VORNAL_COMPONENT(MissionUI)
 public:
  engine::Ref<engine::Text> txtMission;
  engine::Ref<engine::GameObject> panelMission;
  std::vector<std::string> missions;  // one briefing per level, index = level - 1
  engine::Ref<engine::Text> txtLevel;  // "LEVEL 12" above the briefing

  void Describe(engine::Describer& d) override;
  void Start() override;

  void btnCloseBriefing();
  void btnOpenBriefing();
  // Shows the briefing of the level stored now (the selection calls it as a level is chosen).
  void ShowStoredLevel();

  // The briefing index for a stored level: a level outside 1..24 reads as level 1 (logged).
  static int BriefingIndex(int storedLevel);

  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);
};

}  // namespace game
