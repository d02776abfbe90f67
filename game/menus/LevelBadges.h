#pragma once
// What each level button says besides its number: the stars won on an open level, and
// on a locked one how it opens.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class LevelSelection;
class MissionUI;

class LevelBadges : public engine::Component {
  VORNAL_COMPONENT(LevelBadges)
 public:
  static constexpr int kMaxStars = 3;

  engine::Ref<LevelSelection> selection;
  std::vector<engine::Ref<engine::GameObject>> stars;  // per level: a row whose first three children are its stars
  std::vector<engine::Ref<engine::Text>> hints;        // per level: shown while it is locked
  std::vector<engine::Ref<engine::Text>> names;        // per level: its name, the briefing's first line
  engine::Ref<MissionUI> briefings;
  engine::AssetRef starOn{"texture"};
  engine::AssetRef starOff{"texture"};

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  // The stars stored for a level, within 0..3.
  static int StoredStars(int level);
  static std::string LockedHint(int level);
  // The first line of a briefing that has more than one, else nothing.
  static std::string NameOf(const std::string& briefing);
};

}  // namespace game
