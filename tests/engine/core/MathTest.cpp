/*
 * Checks the conventions of the math types and of transform hierarchies: which way positive angles
 * turn, how interpolation clamps, and how points move between local and world space. The Math
 * cases are plain calls, with vectors compared through ExpectNear. The TransformTest cases build
 * objects in the one World that World::Get() returns, so that fixture clears it after each test;
 * otherwise the root count in the reparenting test would include leftovers. Many rotations are
 * checked by what they do to a direction, since q and -q turn vectors alike although their
 * components differ.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// The tolerance is absolute and applies to each component. A failure is reported at these lines
// rather than at the caller, so tests that loop over cases add a SCOPED_TRACE.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, PositiveYawTurnsForwardToTheRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST(Math, PositivePitchPutsTheNoseDown) {
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
}

TEST(Math, PositiveRollTurnsUpToTheLeft) {
  // Left-handed: rolling +90 about forward carries up to -x.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::up(), Vector3::left());
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
  Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                        Quaternion::AngleAxis(10, Vector3::forward());
  // The arguments are pitch, yaw, roll (x, y, z), while the product above reads yaw, pitch, roll
  // from the left, because the rightmost factor acts first.
  Quaternion e = Quaternion::Euler(20, 30, 10);
  // Two unit quaternions stand for the same rotation when their dot product is 1 or -1, hence the
  // absolute value.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(composed, e)), 1.0f, 1e-6f);
  // Hand-computed: pitch 20 then yaw 30 of forward = (cos20 sin30, -sin20, cos20 cos30).
  ExpectNear(e * Vector3::forward(), {0.46985f, -0.34202f, 0.81380f});
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{0, 540, 0}, {0, 180, 0}},
      {{-30, -60, -15}, {330, 300, 345}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    // The tolerance is in degrees and wider than the default, as the angles go through a float
    // quaternion and back.
    ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
  }
}

// A quaternion of length zero cannot be normalised. The comparison also fails on NaN, so this
// catches a division by that length.
TEST(Math, ZeroQuaternionReadsAsZeroAngles) {
  ExpectNear(Quaternion(0, 0, 0, 0).eulerAngles(), Vector3::zero());
}

TEST(Math, LookRotationUsesWorldUpAndZeroGivesIdentity) {
  Quaternion q = Quaternion::LookRotation({1, 0, 0});
  ExpectNear(q * Vector3::forward(), Vector3::right());
  // Forward alone leaves the roll open; this pins it to world up.
  ExpectNear(q * Vector3::up(), Vector3::up());
  ExpectNear(q.eulerAngles(), {0, 90, 0});
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // Looking along world up leaves no reference for the roll, so only forward is checked.
  ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), Vector3::up());
}

TEST(Math, InterpolationClampsItsFactor) {
  // Unclamped, 1.5 would give 15 and the -1 below would give -10.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2), {2, 4, 6});
  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  ExpectNear(Quaternion::Lerp(a, b, 3) * Vector3::forward(), Vector3::right());
  // Halfway between two rotations the normalised blend gives exactly half the angle; the next test
  // covers a factor where it does not.
  ExpectNear(Quaternion::Lerp(a, b, 0.5f).eulerAngles(), {0, 45, 0}, 1e-3f);
}

TEST(Math, RotationLerpIsNormalisedLinear) {
  // Normalised lerp of identity and a 90-degree turn at 0.25 is not a quarter of the angle.
  Quaternion q = Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.25f);
  // A turn about y holds sin and cos of half its angle in y and w. Blending (0, 1) with (0.7071,
  // 0.7071) at 0.25 gives y = 0.1768 and w = 0.9268, and twice their atan2 is about 21.6 degrees
  // instead of 22.5. Normalising scales both alike, so it drops out.
  float expected = 2 * std::atan2(0.25f * std::sin(Mathf::PI / 4), 0.75f + 0.25f * std::cos(Mathf::PI / 4));
  EXPECT_NEAR(q.eulerAngles().y, expected * Mathf::Rad2Deg, 1e-3f);
}

TEST(Math, RoundingRules) {
  EXPECT_EQ(Mathf::RoundHalfAwayFromZero(2.5f), 3);
  EXPECT_EQ(Mathf::RoundHalfAwayFromZero(-2.5f), -3);
  // A cast to int would cut towards zero and give 0.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  // Too short a vector becomes zero instead of being blown up to unit length.
  EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
}

class TransformTest : public testing::Test {
 protected:
  void TearDown() override { World::Get().Clear(); }
};

TEST_F(TransformTest, PointsAndDirectionsToAndFromLocalSpace) {
  GameObject* parent = World::Get().CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = World::Get().CreateObject("Child", parent);
  child->transform().SetLocalPosition({0, 0, 1});

  // Scale, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), turns to (2, 0, 0) and lands
  // at (12, 0, 0).
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(parent->transform().TransformPoint({0, 1, 1}), {12, 2, 0});
  ExpectNear(parent->transform().InverseTransformPoint({12, 2, 0}), {0, 1, 1});
  // Directions take the rotation only; with the parent's scale this would have length 2.
  ExpectNear(parent->transform().TransformDirection(Vector3::forward()), Vector3::right());
  ExpectNear(parent->transform().InverseTransformDirection(Vector3::right()), Vector3::forward());
  ExpectNear(child->transform().forward(), Vector3::right());
}

TEST_F(TransformTest, ReparentKeepsWorldPlacement) {
  GameObject* a = World::Get().CreateObject("A");
  a->transform().SetPosition({5, 5, 5});
  a->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  GameObject* b = World::Get().CreateObject("B");
  b->transform().SetPosition({1, 2, 3});
  // The local values have to be rewritten against the new parent for the world position to stay
  // put.
  b->transform().SetParent(&a->transform());
  ExpectNear(b->transform().position(), {1, 2, 3});
  b->transform().SetParent(nullptr);
  ExpectNear(b->transform().position(), {1, 2, 3});
  EXPECT_EQ(World::Get().roots().size(), 2u);
}
