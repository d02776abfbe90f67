#include "engine/render/PictureFile.h"

#include <stb_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine::PictureFile {
namespace {

std::uint32_t BigEndian(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Each PNG chunk's length must lie inside the file; empty when every one does.
std::string PngChunkProblem(const std::vector<unsigned char>& d) {
  constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  if (d.size() < signature.size() || std::string_view(reinterpret_cast<const char*>(d.data()), 8) != signature) return {};
  for (std::uint64_t at = signature.size(); at + 8 <= d.size();) {
    std::uint64_t length = BigEndian(&d[at]);
    std::string type(reinterpret_cast<const char*>(&d[at + 4]), 4);
    if (at + 12 + length > d.size()) return fmt::format("its '{}' chunk claims {} bytes, more than the file holds", type, length);
    if (type == "IEND") break;
    at += 12 + length;
  }
  return {};
}

}  // namespace

unsigned char* Load(const std::string& file, int& width, int& height, int& channels, std::string& error) {
  int wanted = channels;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return nullptr;
  }
  std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
  if (data.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "too big a file";
    return nullptr;
  }
  if (error = PngChunkProblem(data); !error.empty()) return nullptr;
  int stored = 0, size = static_cast<int>(data.size());
  if (stbi_info_from_memory(data.data(), size, &width, &height, &stored) &&
      (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels)) {
    error = fmt::format("it is {} by {} pixels; a picture may be at most {} a side and {} pixels in all", width, height,
                        kMaxSide, kMaxPixels);
    return nullptr;
  }
  unsigned char* pixels = stbi_load_from_memory(data.data(), size, &width, &height, &stored, wanted);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "not a picture stb_image reads";
    return nullptr;
  }
  channels = wanted ? wanted : stored;
  return pixels;
}

void Free(unsigned char* pixels) { stbi_image_free(pixels); }

}  // namespace engine::PictureFile
