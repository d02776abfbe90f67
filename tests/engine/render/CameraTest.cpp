/*
 * Checks how engine::Camera maps between world and screen, which camera counts as main, and in
 * what order cameras draw. Cameras are built on objects in the shared World, so the ones a test
 * makes also take part in its lookups by tag and depth. Expected positions are pixels on the
 * 160x90 screen, with the distance in front of the camera as z.
 */
#include "engine/render/Camera.h"

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Camera;
using engine::Vector3;

// With the defaults the camera sits at the origin, looks along +z and has a 90 degree view, so
// half the view's height equals the distance.
Camera* MakeCamera(const char* name, Vector3 position = {}, Vector3 euler = {}, float fov = 90.0f) {
  engine::GameObject* g = engine::World::Get().CreateObject(name);
  g->transform().SetPosition(position);
  g->transform().SetEulerAngles(euler);
  Camera* c = g->AddComponent<Camera>();
  c->fieldOfView = fov;
  return c;
}

// The tolerance is absolute: a thousandth of a pixel for screen positions, or of a unit for world
// ones.
void ExpectNear(const Vector3& got, const Vector3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// A 160x90 screen and a 90 degree view: at distance 10 the view is 20 high and 20 * 16/9 wide.
TEST_F(RenderTest, WorldToScreenPointMatchesHandWorkedCases) {
  const float w = 10.0f * 16.0f / 9.0f;
  struct Case {
    const char* what;
    Vector3 camPos, camEuler, world, screen;
  } cases[] = {
      {"centre", {}, {}, {0, 0, 10}, {80, 45, 10}},
      {"top-right corner", {}, {}, {w, 10, 10}, {160, 90, 10}},
      {"bottom-left corner", {}, {}, {-w, -10, 10}, {0, 0, 10}},
      {"half way right", {}, {}, {w / 2, 0, 10}, {120, 45, 10}},
      {"behind, on the axis", {}, {}, {0, 0, -10}, {80, 45, -10}},
      // Behind the camera the projection comes out mirrored, with z below zero.
      {"behind, up and right", {}, {}, {1, 1, -1}, {35, 0, -1}},
      {"turned to face +x", {10, 0, 0}, {0, 90, 0}, {20, 0, 0}, {80, 45, 10}},
      {"moved up, looking down", {0, 50, 0}, {90, 0, 0}, {0, 40, 0}, {80, 45, 10}},
  };
  // Worked example for "behind, up and right": dividing (1, 1) by z = -1 flips both signs. In x
  // that is -1 / (16/9) = -0.5625 of the half width, so 80 - 45 = 35; in y it is -1, so 45 - 45 =
  // 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* cam = MakeCamera(c.what, c.camPos, c.camEuler);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    engine::World::Get().Clear();
  }
}

// Tilt on three axes, an offset and a partial viewport are combined so that an error in any of
// them breaks the round trip. The points start in camera space, so screen z must equal their own
// z.
TEST_F(RenderTest, ScreenToWorldPointUndoesTheProjection) {
  Camera* cam = MakeCamera("cam", {3, 7, -2}, {20, 35, 10}, 60.0f);
  cam->rect = {0.25f, 0.5f, 0.5f, 0.5f};
  for (Vector3 ahead : {Vector3{1, 2, 10}, Vector3{-5, 3, 30}, Vector3{4, -2, 8}}) {
    Vector3 world = cam->transform().TransformPoint(ahead);
    Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, ahead.z, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(screen), world);
  }
  // The viewport's centre is the centre of the rectangle: x from 40 to 120, y from 45 to 90.
  Vector3 ahead = cam->transform().position() + cam->transform().forward() * 5.0f;
  ExpectNear(cam->WorldToScreenPoint(ahead), {80.0f, 67.5f, 5.0f});
}

TEST_F(RenderTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* off = MakeCamera("off");
  off->gameObject().SetTag("MainCamera");
  off->SetEnabled(false);
  Camera* untagged = MakeCamera("untagged");
  Camera* tagged = MakeCamera("tagged");
  tagged->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // This camera was created before the other tagged one, so enabling it takes the main role back.
  off->SetEnabled(true);
  EXPECT_EQ(Camera::main(), off);
  (void)untagged;
}

// Cameras draw by depth; the one drawn last is current, in headless runs as well.
TEST_F(RenderTest, CamerasTakeTurnsByDepthAndTheLastIsCurrent) {
  Headless();
  Camera* a = MakeCamera("a");
  Camera* b = MakeCamera("b");
  Camera* c = MakeCamera("c");
  a->depth = 2;
  b->depth = -1;
  c->depth = 0;
  // Depths -1, 0 and 2 give b, c, a, which differs from the order of creation.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c, a}));
  EXPECT_EQ(Camera::current(), nullptr);
  Step();
  EXPECT_EQ(Camera::current(), a);
  // An inactive object's camera drops out of the turn, so c, with the next highest depth, is drawn
  // last.
  a->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(Camera::current(), c);
}

}  // namespace
}  // namespace rendertest
