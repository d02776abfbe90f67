// Pictures, decoded whole as the content check does.
#include "FuzzFiles.h"
#include "engine/render/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::path file = fuzz::Scratch() / "Fuzz.png";
  fuzz::Write(file, data, size);
  int w, h, channels = 0;
  std::string error;
  engine::PictureFile::Free(engine::PictureFile::Load(file.string(), w, h, channels, error));
  return 0;
}
