// Meshes: an OBJ file and, after a line "--mtl--", the MTL file it names.
#include "FuzzFiles.h"
#include "engine/core/Log.h"
#include "engine/render/ObjFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEnabled(false);
  std::string text = fuzz::Text(data, size);
  std::string obj = text, mtl;
  if (auto at = text.find("\n--mtl--\n"); at != std::string::npos) {
    obj = text.substr(0, at);
    mtl = text.substr(at + 9);
  }
  std::filesystem::path dir = fuzz::Scratch() / "meshes";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  fuzz::Write(dir / "Fuzz.obj", reinterpret_cast<const std::uint8_t*>(obj.data()), obj.size());
  // The library the OBJ names, when it names a plain file beside it.
  std::string name = "Fuzz.mtl";
  if (auto at = obj.find("mtllib "); at != std::string::npos) {
    at = obj.find_first_not_of(' ', at + 7);
    auto end = obj.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-", at);
    if (at != std::string::npos) name = obj.substr(at, end == std::string::npos ? end : end - at);
  }
  if (!name.empty() && name != "Fuzz.obj" && name != "." && name != "..")
    fuzz::Write(dir / name, reinterpret_cast<const std::uint8_t*>(mtl.data()), mtl.size());
  std::string error;
  engine::ObjFile::Load(dir / "Fuzz.obj", error);
  return 0;
}
