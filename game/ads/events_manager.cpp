/*
 * Turns moments of the game into named analytics events, with no queue or state of its own. Awake
 * publishes the component through the static instance and keeps its object across scene loads, so
 * callers can use instance only after Awake has run.
 */
#include "game/ads/events_manager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/services/Analytics.h"

namespace game {

// Each Awake overwrites this, so with two such components the later one is used.
engine::Ref<events_manager> events_manager::instance;

void events_manager::Describe(engine::Describer& d) {
  d.Op("play_btn_event", this, &events_manager::play_btn_event);
  d.Op("score_home", this, &events_manager::score_home);
  d.Op("score_next", this, &events_manager::score_next);
}

void events_manager::Awake() {
  instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void events_manager::level_up_event(std::int64_t levelNo) {
  engine::Analytics::LogEvent(engine::Analytics::kEventLevelUp, engine::Analytics::kParameterLevel, levelNo);
}

// The number becomes part of the event's name, as in "Level_3_completed_succefully", so the range
// check limits the names to six. The text identifies the event: changing a letter would start a
// different one.
void events_manager::level_complete_event(int levelNo) {
  if (levelNo < 1 || levelNo > 6) return;
  engine::Analytics::LogEvent("Level_" + std::to_string(levelNo) + "_completed_succefully");
}

void events_manager::play_btn_event() { engine::Analytics::LogEvent("Play_button"); }

// Here the number travels as a parameter, so one event name serves every level and no range check
// is made.
void events_manager::level_selected_event(int levelNo) {
  engine::Analytics::LogEvent("Level_Selection", "Level_NO", levelNo);
}

void events_manager::gun_selected_event(int gunNm) { engine::Analytics::LogEvent("Gun_selecion", "Gun_NO", gunNm); }

void events_manager::score_home() { engine::Analytics::LogEvent("score_screen_home_btn"); }
void events_manager::score_next() { engine::Analytics::LogEvent("score_screen_next_btn"); }

void events_manager::admob_interstitial_event() { engine::Analytics::LogEvent("Admob_Interstitial_shown"); }
void events_manager::admob_rewarded_event() { engine::Analytics::LogEvent("Admob_Rewarded_shown"); }
void events_manager::admob_rewarded_interstitial_event() { engine::Analytics::LogEvent("Admob_Rewarded_Inter_shown"); }
void events_manager::unity_interstitial_event() { engine::Analytics::LogEvent("Unity_Interstitial_shown"); }
void events_manager::unity_rewarded_event() { engine::Analytics::LogEvent("Unity_Rewarded_shown"); }

}  // namespace game
