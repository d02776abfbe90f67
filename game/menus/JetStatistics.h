#pragma once
// The hangar's statistics card: the name, role and numbers of the jet on show, read
// from the jets' own combat tuning, so what the player compares is what flies.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class JetSelection;

// What a jet's combat file says, with each component's default where a field is not authored.
struct JetTuning {
  int hp = 0;
  float cruiseSpeed = 0;  // units per second, the speed with no boost
  float topSpeed = 0;     // with full boost
  float pitchRate = 0;
  float rollRate = 0;
  float gunInterval = 0;  // seconds between rounds
  int gunMagazine = 0;
  int missiles = 0;  // the missile reserve a level starts with
  float lockTime = 0;
};

class JetStatistics : public engine::Component {
  VORNAL_COMPONENT(JetStatistics)
 public:
  engine::Ref<JetSelection> selection;
  std::vector<engine::AssetRef> tuning;  // each jet's combat file, in jet order
  std::vector<std::string> names;
  std::vector<std::string> roles;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> roleText;
  std::vector<engine::Ref<engine::Image>> bars;    // armour, speed, agility, gun, missiles
  std::vector<engine::Ref<engine::Text>> values;   // the same rows in numbers
  engine::Ref<engine::GameObject> owned;      // shown for a jet the player owns
  engine::Ref<engine::GameObject> priceIcon;  // shown beside the price of one to buy
  engine::Ref<engine::Text> position;         // "2 / 5"

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  // The tuning in a jet's combat file (JSON text); empty with `problem` set when it has no jet.
  static std::optional<JetTuning> Parse(const std::string& text, std::string& problem);
  // The five rows as bar fractions: each statistic against the best jet of the hangar.
  static std::vector<float> Fractions(const JetTuning& jet, const std::vector<JetTuning>& all);
  static std::vector<std::string> Texts(const JetTuning& jet);

  const std::vector<JetTuning>& jetsRead() const { return read_; }

 private:
  void ShowJet(int jet);
  std::vector<JetTuning> read_;
  int shown_ = -1;
  bool shownOwned_ = false;
};

}  // namespace game
