/*
 * Fills a briefing component by hand, calls its Start directly without running a frame, and checks
 * that title and briefing reach the linked label joined by a colon and a space.
 */
#include "game/level/LevelBriefing.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {

TEST(LevelBriefingTest, TheHudLineShowsTheLevelsNameAndBriefing) {
  auto& world = engine::World::Get();
  auto* label = world.CreateObject("Line")->AddComponent<engine::Text>();
  auto* briefing = world.CreateObject("Rules")->AddComponent<game::LevelBriefing>();
  briefing->Title = "Convoy";
  briefing->Text = "Destroy every vehicle.";
  briefing->Label = engine::Ref<engine::Text>(label);
  briefing->Start();
  EXPECT_EQ(label->text, "Convoy: Destroy every vehicle.");
  world.Clear();
}

}  // namespace
