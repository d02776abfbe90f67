// Scene files as the content check reads them: every object built, every field read and
// every reference resolved, then thrown away. A problem must come out as a content error.
#include "FuzzFiles.h"
#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"

namespace fs = std::filesystem;

namespace {
// The fuzzed scene sits beside the real ones, so its includes and templates resolve.
fs::path MirrorContent() {
  fs::path real = VORNAL_CONTENT_DIR, root = fuzz::Scratch() / "content";
  fs::create_directories(root / "scenes");
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), root / e.path().filename());
  for (const auto& e : fs::directory_iterator(real / "scenes")) fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  engine::Content::SetRoot(MirrorContent());
  engine::RegisterPhysics();
  engine::Audio::RegisterComponents();
  engine::Render::RegisterComponents();
  engine::RegisterUi();
  game::RegisterComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Write(engine::Content::Root() / "scenes" / "Fuzz.json", data, size);
  try {
    engine::Content::CheckScene("Fuzz");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
