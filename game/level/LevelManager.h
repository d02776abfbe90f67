#pragma once
// The combat scene's level setup. One scene holds every level, three environments,
// three skies and a copy of every jet; before the first frame this component picks
// the band, sky, jet and level content that take part and puts the jet on its spawn.
//
// It must run before every other component of the scene reads `_instance->Player`
// (the camera rig, the minimap): it is registered with a negative execution order,
// and the engine runs pending Starts lowest order first, so its Start comes before
// any other Start of the scene. The jet and level it activates start in the same
// flush, after it.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Slider;
}

namespace game {

class FlightSystem;
class FlightView;

class LevelManager : public engine::Component {
  VORNAL_COMPONENT(LevelManager)
 public:
  static constexpr int kExecutionOrder = -1000;
  static constexpr int kLevelCount = 24;

  std::vector<engine::Ref<engine::GameObject>> Levels;  // index = level - 1, authored inactive
  engine::Ref<engine::GameObject> Player;
  bool respawnPlayer = false;
  std::vector<engine::Ref<engine::GameObject>> playerSpawns;  // index = level - 1
  int curLevel = 0;
  bool testLevel = false;  // play testLevelNum instead of the stored level
  int testLevelNum = 1;
  engine::Ref<engine::GameObject> MissilePlayerThings;
  engine::Ref<engine::GameObject> Environment1;  // levels 17-24
  engine::Ref<engine::GameObject> Environment2;  // levels 9-16
  engine::Ref<engine::GameObject> Environment3;  // levels 1-8
  engine::AssetRef skybox1{"sky"};
  engine::AssetRef skybox2{"sky"};
  engine::AssetRef skybox3{"sky"};
  engine::Ref<engine::GameObject> Reload;  // shown from level 9 on
  std::vector<engine::Ref<engine::GameObject>> PlayerJets;  // index = jet number, authored inactive
  engine::Ref<game::FlightSystem> FlightSystem;
  engine::Ref<engine::Slider> mSlider;
  int jetno = 0;
  float jetspeed = 0.0f;
  engine::Ref<game::FlightView> View;

  static engine::Ref<LevelManager> _instance;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void ChangeVieew();

  // Content check: a level setup lists one level group and one spawn per level, and jets.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  void SwitchBand();
  void ShowJet();
  static void Show(engine::Ref<engine::GameObject>& g, bool on);
  static void SetSky(const engine::AssetRef& sky);
};

}  // namespace game
