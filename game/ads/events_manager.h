#pragma once
// Sends the game's analytics events, each at once. Events carry level and jet numbers
// only: nothing that identifies the device or the player. Lives for the whole run.
#include <cstdint>

#include "engine/core/Object.h"

namespace game {

class events_manager : public engine::Component {
  VORNAL_COMPONENT(events_manager)
 public:
  static engine::Ref<events_manager> instance;

  void Describe(engine::Describer& d) override;
  void Awake() override;

  void level_up_event(std::int64_t levelNo);
  // Only levels 1 to 6 have a completion event; other levels send nothing.
  void level_complete_event(int levelNo);
  void play_btn_event();
  void level_selected_event(int levelNo);
  void gun_selected_event(int gunNm);
  void score_home();
  void score_next();
  // Shown adverts, by network and kind.
  void admob_interstitial_event();
  void admob_rewarded_event();
  void admob_rewarded_interstitial_event();
  void unity_interstitial_event();
  void unity_rewarded_event();
};

}  // namespace game
