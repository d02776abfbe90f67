#include "engine/render/PictureFile.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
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

// stb_image 2.27 builds a JPEG Huffman table from the 16 code counts the file gives, into
// room for 256 codes, without adding them up first: more would write past the table.
std::string JpegProblem(const std::vector<unsigned char>& d) {
  // stb takes any number of fill bytes before a marker, the first one too.
  std::size_t start = 0;
  while (start < d.size() && d[start] == 0xff) ++start;
  if (start == 0 || start >= d.size() || d[start] != 0xd8) return {};
  for (std::size_t at = start + 1; at + 4 <= d.size();) {
    if (d[at] != 0xff) {  // scan data between markers
      ++at;
      continue;
    }
    unsigned marker = d[at + 1];
    if (marker == 0xff || marker == 0x00 || (marker >= 0xd0 && marker <= 0xd8) || marker == 0x01) {
      at += marker == 0xff ? 1 : 2;  // fill, a stuffed byte, a restart: no length follows
      continue;
    }
    if (marker == 0xd9) break;
    std::size_t length = static_cast<std::size_t>(d[at + 2]) << 8 | d[at + 3];
    std::size_t end = std::min(d.size(), at + 2 + length);
    if (marker == 0xc4) {
      // A table cut short by the file's end still counts: stb reads the missing bytes as 0.
      for (std::size_t table = at + 4; table < end;) {
        std::size_t codes = 0;
        for (std::size_t i = table + 1; i <= table + 16 && i < d.size(); ++i) codes += d[i];
        if (codes > 256) return fmt::format("a Huffman table of it lists {} codes; at most 256 fit", codes);
        table += 17 + codes;
      }
    }
    at += 2 + std::max<std::size_t>(length, 2);
  }
  return {};
}

// A TGA has no signature (stb tries it last, on whatever the other kinds refused), and an
// uncompressed one is read past the file's end as black: 93 bytes could decode as 60 MB.
// Its pixels must be in the file.
std::string TgaProblem(const std::vector<unsigned char>& d, int width, int height) {
  auto starts = [&](std::string_view magic) {
    return d.size() >= magic.size() && std::string_view(reinterpret_cast<const char*>(d.data()), magic.size()) == magic;
  };
  for (std::string_view magic : {std::string_view("\x89PNG"), std::string_view("\xff\xd8"), std::string_view("GIF8"),
                                 std::string_view("BM"), std::string_view("8BPS"), std::string_view("\x53\x80\xf6\x34"),
                                 std::string_view("P5"), std::string_view("P6"), std::string_view("#?RADIANCE"),
                                 std::string_view("#?RGBE")})
    if (starts(magic)) return {};
  if (d.size() < 18) return {};
  int mapped = d[1], kind = d[2];
  if (kind != 1 && kind != 2 && kind != 3) return {};  // the run-length kinds may be small
  auto bytesOf = [](int bits) { return static_cast<std::uint64_t>((bits + 7) / 8); };
  std::uint64_t mapEntries = d[5] | d[6] << 8;
  std::uint64_t needed = 18 + std::uint64_t{d[0]} + (mapped ? mapEntries * bytesOf(d[7]) : 0) +
                         static_cast<std::uint64_t>(width) * height * bytesOf(d[16]);
  if (needed <= d.size()) return {};
  return fmt::format("its {} by {} pixels need {} bytes, more than the file holds", width, height, needed);
}

// What keeps `data` from being decoded safely, short of decoding it; empty when nothing does.
std::string Problem(const std::vector<unsigned char>& data, int& width, int& height, int& stored) {
  std::string error;
  if (data.size() > static_cast<std::size_t>(INT32_MAX)) return "too big a file";
  if (error = PngChunkProblem(data); !error.empty()) return error;
  if (error = JpegProblem(data); !error.empty()) return error;
  int size = static_cast<int>(data.size());
  if (stbi_info_from_memory(data.data(), size, &width, &height, &stored) &&
      (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels))
    return fmt::format("it is {} by {} pixels; a picture may be at most {} a side and {} pixels in all", width, height,
                       kMaxSide, kMaxPixels);
  return TgaProblem(data, width, height);
}

std::optional<std::vector<unsigned char>> ReadWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<unsigned char>{std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::string Check(const std::string& file) {
  auto data = ReadWhole(file);
  if (!data) return "cannot be opened";
  int width = 0, height = 0, stored = 0;
  if (std::string error = Problem(*data, width, height, stored); !error.empty()) return error;
  if (!stbi_info_from_memory(data->data(), static_cast<int>(data->size()), &width, &height, &stored)) {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "not a picture stb_image reads";
  }
  return {};
}

unsigned char* Load(const std::string& file, int& width, int& height, int& channels, std::string& error) {
  int wanted = channels;
  auto data = ReadWhole(file);
  if (!data) {
    error = "cannot be opened";
    return nullptr;
  }
  int stored = 0;
  if (error = Problem(*data, width, height, stored); !error.empty()) return nullptr;
  unsigned char* pixels = stbi_load_from_memory(data->data(), static_cast<int>(data->size()), &width, &height, &stored, wanted);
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
