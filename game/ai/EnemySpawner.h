#pragma once
// Keeps the number of objects with a tag topped up: while there are fewer than
// enemyCount, every timeSpawn seconds a copy of one of the templates (chosen at
// random) appears at a random point of the square around the spawner.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class EnemySpawner : public engine::Component {
  VORNAL_COMPONENT(EnemySpawner)
 public:
  bool Enabled = true;
  std::vector<engine::TemplateRef> Objectman;
  float timeSpawn = 3.0f;
  int enemyCount = 10;
  int radius = 10;  // half-size of the square, world units
  std::string Tag{"Enemy"};

 private:
  float timetemp = 0.0f;  // time of the last spawn
  int indexSpawn = 0;

 public:
  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

 private:
  void NothingToSpawn() const;
};

}  // namespace game
