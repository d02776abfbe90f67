// Meshes keep no CPU copy of what the GL buffers hold, and still draw in a later window.
#include "engine/render/Mesh.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"

#include "../GlDriverLeaks.h"
#include "RenderFixture.h"

#include <cstdlib>

namespace rendertest {
namespace {

// A sphere over hills: a cached mesh and the ground's own. Once drawn, neither keeps its
// vertices on the CPU side; a second window (its buffers made anew) shows the same picture.
TEST_F(RenderTest, MeshesDrawnOnceLetTheirCopyGoAndDrawAgainInALaterWindow) {
  std::string error;
  ASSERT_TRUE(Offscreen(error)) << error;
  engine::GameObject* ground = engine::World::Get().CreateObject("Ground");
  ground->transform().SetPosition({-100, -30, -20});
  auto* terrain = ground->AddComponent<engine::Terrain>();
  terrain->Size = 200;
  terrain->Resolution = 20;
  terrain->Height = 40;
  terrain->FeatureSize = 80;
  terrain->Rebuild();
  engine::GameObject* ball = engine::World::Get().CreateObject("Ball");
  ball->transform().SetPosition({0, 0, 12});
  ball->transform().SetLocalScale({6, 6, 6});
  ball->AddComponent<engine::MeshRenderer>()->Mesh = engine::AssetRef("mesh", "Sphere");
  engine::GameObject* cam = engine::World::Get().CreateObject("Camera");
  cam->transform().SetEulerAngles({15, 0, 0});
  cam->AddComponent<engine::Camera>();
  Step();
  auto first = Pixels();
  std::shared_ptr<engine::Mesh> sphere = engine::LoadMesh("Sphere", error);
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->Data().vertices.empty());
  EXPECT_GT(sphere->TriangleCount(), 0);

  if (!gltest::kSecondWindowChecked) return;
  engine::Render::Shutdown();
  ASSERT_TRUE(Offscreen(error)) << error;
  Step();
  auto again = Pixels();
  ASSERT_EQ(again.size(), first.size());
  int differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i) differing += std::abs(first[i] - again[i]) > 1;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace rendertest
