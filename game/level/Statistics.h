#pragma once
// The figures of one attempt (coins, kills, diamonds, shots, seconds left, health),
// each written into three labels so the HUD and both end panels can show it.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class Statistics : public engine::Component {
  VORNAL_COMPONENT(Statistics)
 public:
  int myscore = 0;  // the stored coin total, as last read
  engine::Ref<engine::Text> scores, scores1, scores2;
  int KillEnemyCount = 0;
  engine::Ref<engine::Text> KilledEnemies, KilledEnemies1, KilledEnemies2;
  int Dimaoondscore = 0;  // the diamond total after this attempt's bonus
  int Diamonndcurrentscore = 0;  // the bonus being added
  engine::Ref<engine::Text> DiamondScore, DiamondScore1, DiamondScore2;
  int dimaonds = 0;
  int BulletsCountss = 0;
  engine::Ref<engine::Text> BulletText, BulletText1, BulletText2;
  int MissilesCountss = 0;
  engine::Ref<engine::Text> MissilesText, MissilesText1, MissilesText2;
  int TimerCount = 0;
  engine::Ref<engine::Text> TimerText, TimerText1, TimerText2;
  float health = 0.0f;  // percent
  engine::Ref<engine::Text> HealthText, HealthText1, HealthText2;

  static engine::Ref<Statistics> instance;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;

  void CoinScore();
  void Diamondsadd();
  void killingEnemies();
  void BulletsCount();
  void MissilesCount();
  void Time(int sec);
  void Healthh(float life);

  // 100 -> "100%", 62.5 -> "62.5%".
  static std::string HealthLabel(float life);

 private:
  static void Show(engine::Ref<engine::Text>& a, engine::Ref<engine::Text>& b, engine::Ref<engine::Text>& c,
                   const std::string& text);
};

}  // namespace game
