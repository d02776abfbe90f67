#include "game/level/LevelStars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Font.h"

namespace {

using Figures = game::LevelStars::Figures;

// Goals of 60 s left, 25 % of shots on target, half the hull kept.
TEST(LevelStarsTest, StarsCountTheGoalsMet) {
  game::LevelStars goals;
  goals.TimeLeft = 60;
  goals.Accuracy = 25;
  goals.Health = 50;
  struct Case {
    Figures f;
    int stars;
  };
  for (Case c : {Case{{10, 40, 2, 20}, 1},    // none met: the win alone
                 Case{{90, 40, 2, 20}, 1},    // one
                 Case{{90, 40, 10, 20}, 2},   // two: time and accuracy
                 Case{{60, 40, 10, 50}, 3},   // all three, each just so
                 Case{{90, 0, 0, 100}, 2}}) {  // no shot fired: no accuracy to speak of
    EXPECT_EQ(game::LevelStars::Stars(goals.Check(c.f)), c.stars)
        << c.f.secondsLeft << "s " << c.f.hits << "/" << c.f.shots << " " << c.f.health << "%";
  }
}

TEST(LevelStarsTest, OnlyTheShotsOfThePlayersJetCount) {
  auto* level = engine::World::Get().CreateObject("Level")->AddComponent<game::LevelStars>();
  level->Awake();
  engine::GameObject* jet = engine::World::Get().CreateObject("Jet");
  engine::GameObject* enemy = engine::World::Get().CreateObject("Enemy");
  jet->SetTag("Player");
  enemy->SetTag("Enemy");
  game::LevelStars::CountHit(jet);
  game::LevelStars::CountHit(enemy);
  game::LevelStars::CountHit(nullptr);
  EXPECT_EQ(level->hits(), 1);
  EXPECT_EQ(game::LevelStars::Key(7), "stars7");
  EXPECT_EQ(game::LevelStars::StarsText(2), "\u2605\u2605");
  EXPECT_EQ(game::LevelStars::GoalsText({true, false, true}), "TIME \u2713   AIM \u00d7   HULL \u2713");
  engine::World::Get().Clear();
}

// The level-complete card draws these with the game's font: a glyph it lacks shows as '?'.
TEST(LevelStarsTest, RatingTextsUseGlyphsTheFontCarries) {
  engine::Font* font = engine::Font::Default(true);
  ASSERT_TRUE(font);
  const engine::GlyphQuad unknown =
      font->Layout("?", 34, {0, 0}, engine::TextAnchor::UpperLeft, false).glyphs.at(0);
  std::vector<std::string> texts;
  for (int stars = 0; stars <= 3; ++stars) texts.push_back(game::LevelStars::StarsText(stars));
  for (bool met : {false, true}) texts.push_back(game::LevelStars::GoalsText({met, met, met}));
  texts.push_back("\u2605\u2605\u2605");  // the dim row the earned stars lie over
  for (const std::string& text : texts) {
    for (const engine::GlyphQuad& g : font->Layout(text, 34, {0, 0}, engine::TextAnchor::UpperLeft, false).glyphs)
      EXPECT_FALSE(g.u0 == unknown.u0 && g.v0 == unknown.v0) << text;
  }
}

}  // namespace
