#pragma once
// The menu's showroom shows the jet the player flies, and the jet card beside it names
// that jet; the hangar panel shows others while browsing and gives this one back.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class ShowroomJets : public engine::Component {
  VORNAL_COMPONENT(ShowroomJets)
 public:
  std::vector<engine::Ref<engine::GameObject>> jets;  // one model per jet, in jet order
  std::vector<std::string> names;
  std::vector<std::string> roles;
  engine::Ref<engine::Text> cardName;
  engine::Ref<engine::Text> cardRole;

  void Describe(engine::Describer& d) override;
  void Start() override;

  // Shows the model of the selected jet alone and names it on the card.
  void ShowSelected();
  // Shows jet `index` alone (none for an index with no model).
  static void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& jets, int index);
};

}  // namespace game
