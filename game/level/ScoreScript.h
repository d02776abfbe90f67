#pragma once
// The coin reward for each destroyed enemy or target, with a random pop-up object.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class ScoreScript : public engine::Component {
  VORNAL_COMPONENT(ScoreScript)
 public:
  std::vector<engine::Ref<engine::GameObject>> scoreobjects;  // pop-ups, one shown per reward
  int curentindex = 0;
  int score = 0;  // the coin total as last read or written
  int currentscore = 0;  // the reward being added
  engine::Ref<engine::Text> textScore;

  static engine::Ref<ScoreScript> instance;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  void NewRandomObject();
  void Coinsadd();

 private:
  void ShowScore();
};

}  // namespace game
