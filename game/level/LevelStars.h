#pragma once
// A level's star rating, one to three stars for a won level: one for the win, a second
// for meeting two of its three goals (seconds left, accuracy, health kept) and a third
// for meeting all three. The goals are authored per level, in the level's group; the
// best rating is kept under "stars" + level number. It also keeps the attempt's count
// of the player's shots that hit something, which accuracy needs.
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class LevelStars : public engine::Component {
  VORNAL_COMPONENT(LevelStars)
 public:
  int TimeLeft = 60;      // seconds still on the countdown
  float Accuracy = 25.0f;  // percent of shots that hit
  float Health = 50.0f;    // percent of the jet's hit points kept
  engine::Ref<engine::Text> Rating;  // the level-complete panel's stars
  engine::Ref<engine::Text> Goals;   // and which goals were met

  static engine::Ref<LevelStars> instance;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Update() override;

  struct Figures {
    int secondsLeft = 0;
    int shots = 0;
    int hits = 0;
    float health = 0.0f;  // percent
  };
  // Which goals the figures meet, and the stars they give a won level.
  struct GoalsMet {
    bool time = false, accuracy = false, health = false;
    int Met() const { return int(time) + int(accuracy) + int(health); }
  };
  GoalsMet Check(const Figures& f) const;
  static int Stars(const GoalsMet& g) { return 1 + (g.Met() >= 2 ? 1 : 0) + (g.Met() == 3 ? 1 : 0); }

  // This attempt's figures as the level's statistics and countdown show them.
  Figures Current() const;
  // Once the level is complete: rates it and keeps the best under its key; 0 before.
  int Award();
  int awarded() const { return awarded_; }
  int hits() const { return hits_; }

  // A shot of `shooter` struck an enemy or a target (counted for the player's jet only).
  static void CountHit(const engine::GameObject* shooter);
  // "★★" for two stars; "TIME ✓  AIM ×  HULL ✓" (glyphs the game's font carries).
  static std::string StarsText(int stars);
  static std::string GoalsText(const GoalsMet& g);
  // "stars7": the best rating of level 7.
  static std::string Key(int level);

 private:
  int hits_ = 0;
  int awarded_ = 0;
};

}  // namespace game
