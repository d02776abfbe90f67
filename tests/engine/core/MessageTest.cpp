/*
 * Checks how a message finds its handlers by name, how a component runs operations by name, and
 * how the random ranges and seed behave. A component names its handlers in Describe; SendMessage
 * then hands the payload to those on one object, and Target's running total shows how often that
 * happened.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Random.h"

using namespace engine;
using namespace coretest;

namespace {
struct Package {
  int Damage = 0;
};

// Adds up the damage, so a message delivered twice would show as a doubled total.
class Target : public Component {
  VORNAL_COMPONENT(Target)
 public:
  int taken = 0;
  void Describe(Describer& d) override { d.Message("ApplyDamage", this, &Target::ApplyDamage); }
  void ApplyDamage(Package p) { taken += p.Damage; }
};
}  // namespace

TEST_F(Frame, MessageReachesEveryHandlerOnTheObjectOnly) {
  GameObject* g = World::Get().CreateObject("g");
  auto* a = g->AddComponent<Target>();
  auto* b = g->AddComponent<Target>();
  g->AddComponent<Recorder>();  // has no handler: not an error
  auto* elsewhere = World::Get().CreateObject("h")->AddComponent<Target>();
  SendMessage(*g, "ApplyDamage", Package{7});
  EXPECT_EQ(a->taken, 7);
  EXPECT_EQ(b->taken, 7);
  EXPECT_EQ(elsewhere->taken, 0);
  // A name without any handler is ignored; the test only needs this call to return.
  SendMessage(*g, "NobodyHandlesThis", 3);
}

TEST_F(Frame, MessagesReachActiveObjectsOnlyButDisabledComponentsOnThem) {
  GameObject* parent = World::Get().CreateObject("parent");
  GameObject* g = World::Get().CreateObject("g", parent);
  auto* t = g->AddComponent<Target>();
  struct Case {
    bool selfActive, parentActive, componentEnabled;
    int expected;
  } cases[] = {
      {true, true, true, 1}, {true, true, false, 1}, {false, true, true, 0}, {true, false, true, 0},
  };
  // The same objects serve every case, so each pass sets all three flags and clears the total
  // first.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selfActive << c.parentActive << c.componentEnabled);
    g->SetActive(c.selfActive);
    parent->SetActive(c.parentActive);
    t->SetEnabled(c.componentEnabled);
    t->taken = 0;
    SendMessage(*g, "ApplyDamage", Package{1});
    EXPECT_EQ(t->taken, c.expected);
  }
}

TEST_F(Frame, OperationsByNameConvertNumericArguments) {
  auto* r = World::Get().CreateObject("g")->AddComponent<Recorder>();
  EXPECT_TRUE(r->Invoke("Hit"));
  EXPECT_TRUE(r->Invoke("AddHits", 2.0f));  // a float from a slider or a button
  EXPECT_TRUE(r->Invoke("AddHits", 3));
  EXPECT_FALSE(r->Invoke("Missing"));
  // 2.0f arrives as the integer 2, so the two AddHits calls give 5 and Hit gives the remaining 1.
  EXPECT_EQ(r->Hits, 6);
}

TEST(Random, RangesAndSeeding) {
  Random::Seed(42);
  int first = Random::Range(0, 1000);
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000), first);
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // Whole-number ranges leave out the upper bound, while float ranges may return it.
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    // 2 is the highest value that Range(0, 3) can give; missing it in 2000 even draws is
    // practically impossible.
    sawTop |= v == 2;
  }
  EXPECT_TRUE(sawTop);
}
