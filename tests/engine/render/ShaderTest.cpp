// Programs built on first use: nothing is compiled before, a failure then draws nothing.
#include "RenderFixture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"

namespace {

using rendertest::RenderTest;

// The second vertex name is expected not to build, so after Use() the id must still be 0 and
// Ready() false. Each case makes its own Shader, so the program built for the first cannot hide
// the failure of the second.
TEST_F(RenderTest, AProgramKeptForFirstUseIsBuiltByItsFirstUse) {
  std::string error;
  if (!Offscreen(error)) GTEST_SKIP() << error;
  struct Case {
    const char* vertex;
    bool builds;
  } cases[] = {{"particle.vert", true}, {"no-such.vert", false}};
  for (Case c : cases) {
    SCOPED_TRACE(c.vertex);
    engine::Shader shader;
    shader.BuildOnFirstUse(engine::ShaderSource, c.vertex, "particle.frag");
    EXPECT_EQ(shader.Id(), 0u) << "nothing compiled before it is used";
    shader.Use();
    EXPECT_EQ(shader.Id() != 0, c.builds);
    EXPECT_EQ(shader.Ready(), c.builds) << "and a failed build is not tried again";
  }
}

}  // namespace
