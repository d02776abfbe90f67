#pragma once
// The win rule of one level: counts the enemies and targets still to destroy and,
// once none is left, completes the level 3 seconds later. Each level group holds
// its own, so the one that comes alive with the level is the live instance.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

class EnemyLeft : public engine::Component {
  VORNAL_COMPONENT(EnemyLeft)
 public:
  int enemiesLeft = 0;  // the length of `enemies`, for display
  bool killedAllEnemies = false;
  std::vector<engine::Ref<engine::GameObject>> enemies;  // silenced by the level flow
  int enterTotalEnimes = 0;  // destroyed enemies and targets that win the level
  engine::Ref<engine::Text> finalEnemyShowText;
  int myenemiesleft = 0;  // death handlers subtract 1 per kill
  bool isComp = false;  // the attempt is decided

  static engine::Ref<EnemyLeft> instance;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Content check: the enemies-left label is set.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  engine::Routine LevellCom();
};

}  // namespace game
