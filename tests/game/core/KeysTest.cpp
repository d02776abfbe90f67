/*
 * Pins the settings key names built from level, control and jet numbers, as a changed spelling
 * would lose values stored under the old one.
 */
#include "game/core/Keys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace game::Keys;

TEST(Keys, LevelBandKeysExistOnlyForTenToSixteenAndEighteenToTwentyFour) {
  std::vector<std::string> keys;
  // Runs past both bands and over the gap at 17: seven keys each side make 14, so index 6 is
  // level16 and index 7 level18.
  for (int level = 0; level <= 25; ++level)
    if (HasLevelKey(level)) keys.push_back(LevelKey(level));
  EXPECT_EQ(keys.size(), 14u);
  EXPECT_EQ(keys.front(), "level10");
  EXPECT_EQ(keys[6], "level16");
  EXPECT_EQ(keys[7], "level18");
  EXPECT_EQ(keys.back(), "level24");
}

TEST(Keys, ControlLayoutFamiliesFollowTheNumberedControls) {
  // A set drops duplicates, so 33 means 11 controls times 3 axes without a clash.
  std::set<std::string> positions;
  for (int control = 1; control <= 11; ++control)
    for (char axis : {'X', 'Y', 'Z'}) positions.insert(ControlPositionKey(control, axis));
  EXPECT_EQ(positions.size(), 33u);
  EXPECT_EQ(ControlPositionKey(1, 'X'), "FireX");
  EXPECT_EQ(ControlPositionKey(3, 'Y'), "GunChangeY");
  EXPECT_EQ(ControlPositionKey(7, 'Z'), "MovementZ");
  EXPECT_EQ(ControlPositionKey(11, 'X'), "GernadeX");
  EXPECT_EQ(CustomizedKey(1), "Customized1");
  EXPECT_EQ(CustomizedKey(11), "Customized11");
}

TEST(Keys, JetKeysAreNumberedFromZeroWithoutPadding) {
  EXPECT_EQ(JetUnlockedKey(0), "JetUnlocked0");
  EXPECT_EQ(JetUnlockedKey(JetCount - 1), "JetUnlocked4");
}

}  // namespace
