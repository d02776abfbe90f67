#pragma once
// Crash damage: a jet touching scenery of one of the listed tags hurts itself; the
// runway never does.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class FlightOnHit : public engine::Component {
  VORNAL_COMPONENT(FlightOnHit)
 public:
  std::vector<std::string> Tag{"Scene"};
  std::string AirportTag = "Airport";
  int Damage = 100;
  std::vector<engine::AssetRef> SoundOnHit;
  bool hit = false;  // result of the last collision test

  static engine::Ref<FlightOnHit> instance;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void destMe() {}
};

}  // namespace game
