// Font files, as the content check reads them.
#include "FuzzFiles.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEnabled(false);
  std::filesystem::path file = fuzz::Scratch() / "Fuzz.ttf";
  fuzz::Write(file, data, size);
  engine::Font::Readable(file.string());
  return 0;
}
