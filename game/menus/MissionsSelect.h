#pragma once
// Switches the level selection between its three bands ("missions"), with a short
// loading overlay over the change.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class MissionsSelect : public engine::Component {
  VORNAL_COMPONENT(MissionsSelect)
 public:
  static constexpr float kOverlaySeconds = 4.0f;

  engine::Ref<engine::GameObject> Missions1;
  engine::Ref<engine::GameObject> Missions2;
  engine::Ref<engine::GameObject> Missions3;
  engine::Ref<engine::GameObject> loading;
  std::vector<engine::Ref<engine::GameObject>> tabMarks;  // per band: shown on its tab while it is on show

  // The screen opens on the band of the stored level, with no overlay.
  void Start() override;

  void Describe(engine::Describer& d) override;

  void Miss1() { ShowBand(1); }
  void Miss2() { ShowBand(2); }
  void Miss3() { ShowBand(3); }
  void offloading();
  void BacktoMission();
  void ShowADS();

 private:
  void ShowBand(int band);
  void Mark(int band);
  engine::Routine OffLoadingLater();
};

}  // namespace game
