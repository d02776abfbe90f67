// The AI arena as the game runs it: the built executable, headless, one player jet
// flying straight at three enemy jets and past a ground gun, read back through --dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/RunVornal.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kEnemies[] = {"Interceptor", "Ace", "Heavy"};

class AIArenaTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vornal-arena-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The dump's text after `seconds` of the fight (empty on failure, with the output shown).
  std::string Fight(int seed, int seconds) {
    const fs::path dump = dir_ / ("dump-" + std::to_string(seed) + "-" + std::to_string(seconds) + ".json");
    auto r = apptest::RunVornal("--headless --quiet --scene AIArena --data-dir " + (dir_ / "data").string() +
                                " --seed " + std::to_string(seed) + " --frames " + std::to_string(seconds * 60) +
                                " --dump " + dump.string());
    if (r.status != 0) {
      ADD_FAILURE() << "vornal exited with " << r.status << ":\n" << r.out;
      return {};
    }
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static const json* Named(const json& objects, const std::string& name) {
    for (const json& o : objects) {
      if (o["name"] == name) return &o;
      if (o.contains("children"))
        if (const json* found = Named(o["children"], name)) return found;
    }
    return nullptr;
  }
  static const json& Fields(const json& object, const std::string& type) {
    for (const json& c : object["components"])
      if (c["type"] == type) return c["fields"];
    static const json none = json::object();
    return none;
  }
  // Shots fired by the object's launchers (children), magazine and reserve together.
  static int Shots(const json& object) {
    int shots = 0;
    for (const json& child : object.value("children", json::array())) {
      const json& l = Fields(child, "WeaponLauncher");
      if (!l.empty()) shots += 100000 - l["AmmoMax"].get<int>() + l["TemporaryAmmo"].get<int>() - l["Ammo"].get<int>();
    }
    return shots;
  }

  fs::path dir_;
};

TEST_F(AIArenaTest, TheEnemiesCloseInFireAndHitTheStraightFlyingPlayer) {
  // They start 1400 ahead; five seconds later the head-on pass is near.
  const json early = json::parse(Fight(5, 5));
  const json& seen = (*Named(early["objects"], "Player"))["position"];
  for (const char* name : kEnemies) {
    const json& at = (*Named(early["objects"], name))["position"];
    const float dx = at[0].get<float>() - seen[0].get<float>(), dy = at[1].get<float>() - seen[1].get<float>(),
                dz = at[2].get<float>() - seen[2].get<float>();
    EXPECT_LT(dx * dx + dy * dy + dz * dz, 600.0f * 600.0f) << name << " closes in";
  }

  const json dump = json::parse(Fight(5, 12));
  const json* player = Named(dump["objects"], "Player");
  ASSERT_TRUE(player) << "alive after 12 s";
  const json& health = Fields(*player, "DamageManager");
  EXPECT_LT(health["HP"].get<int>(), health["HPmax"].get<int>()) << "hit";
  int firing = 0;
  for (const char* name : kEnemies) {
    const json* enemy = Named(dump["objects"], name);
    ASSERT_TRUE(enemy) << name;
    EXPECT_EQ(Fields(*enemy, "AIController")["Target"], "/Arena/Player") << name << " has locked on";
    firing += Shots(*enemy) > 0;
  }
  EXPECT_GE(firing, 2) << "enemies fired";
}

TEST_F(AIArenaTest, WithThePlayerDestroyedTheEnemiesGoBackToPatrol) {
  // Most fights end with the player shot down within a minute and a half; take the first
  // seed whose fight does.
  json dump;
  for (int seed = 5; seed < 10 && dump.is_null(); ++seed) {
    json fight = json::parse(Fight(seed, 90));
    if (!Named(fight["objects"], "Player")) dump = std::move(fight);
  }
  ASSERT_FALSE(dump.is_null()) << "the player survived every fight";
  int left = 0;
  for (const char* name : kEnemies) {
    const json* enemy = Named(dump["objects"], name);
    if (!enemy) continue;  // shot down by its own side
    ++left;
    EXPECT_EQ(Fields(*enemy, "AIController")["AIstate"], "Patrol") << name;
    EXPECT_GT((*enemy)["position"][1].get<float>(), 100.0f) << name << " keeps off the ground";
  }
  EXPECT_GT(left, 0);
}

TEST_F(AIArenaTest, TheSameSeedFightsTheSameFightAndAnotherSeedAnother) {
  const std::string first = Fight(5, 12);
  EXPECT_EQ(Fight(5, 12), first);
  EXPECT_NE(Fight(6, 12), first);
}

}  // namespace
