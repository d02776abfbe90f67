// Pictures, decoded whole as the content check and the texture loader do.
#include "FuzzFiles.h"
#include "engine/render/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::path file = fuzz::Scratch() / "Fuzz.png";
  fuzz::Write(file, data, size);
  for (int wanted : {0, 4}) {
    int w, h, n = wanted;
    std::string error;
    engine::PictureFile::Free(engine::PictureFile::Load(file.string(), w, h, n, error));
  }
  return 0;
}
