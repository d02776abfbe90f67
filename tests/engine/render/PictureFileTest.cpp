/*
 * Builds small PNG, TGA and JPEG pictures in memory, makes some of them declare false sizes or
 * counts, and passes each through one temporary file to PictureFile::Load. An honest picture must
 * load as 3 by 2; a false one must give null and an error that begins with the expected text. The
 * false claims are patched in by byte offset and case index, so reordering the table breaks them.
 */
#include "engine/render/PictureFile.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {
std::string Png(int w, int h) {
  std::string out;
  std::string pixels(static_cast<std::size_t>(w) * h * 4, '\x7f');
  // A lambda without captures fits stb's plain function pointer, so the string travels as the
  // context argument; appending allows for output in several pieces.
  stbi_write_png_to_func([](void* o, void* d, int n) { static_cast<std::string*>(o)->append(static_cast<char*>(d), n); },
                         &out, w, h, 4, pixels.data(), w * 4);
  return out;
}
// An uncompressed 32-bit TGA whose header claims w by h pixels, followed by `pixelBytes` bytes.
std::string Tga(int w, int h, std::size_t pixelBytes) {
  std::string t(18, '\0');
  t[2] = 2;
  // Sizes are stored low byte first: 3855 is 0x0f0f, so both bytes are 15.
  t[12] = static_cast<char>(w), t[13] = static_cast<char>(w >> 8);
  t[14] = static_cast<char>(h), t[15] = static_cast<char>(h >> 8);
  t[16] = 32;
  return t + std::string(pixelBytes, '\x40');
}
std::string Jpeg(int w, int h) {
  std::string out;
  std::string pixels(static_cast<std::size_t>(w) * h * 3, '\x7f');
  stbi_write_jpg_to_func([](void* o, void* d, int n) { static_cast<std::string*>(o)->append(static_cast<char*>(d), n); },
                         &out, w, h, 3, pixels.data(), 90);
  return out;
}
// Overwrites four bytes in place, highest first as PNG stores them; at + 3 must lie inside the
// string.
void PutBigEndian(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}
}  // namespace

// stb_image allocates what a picture claims before it reads it: the claims are checked first.
TEST(PictureFile, ClaimsBeyondTheFileOrTheSizeLimitAreRefusedBeforeDecoding) {
  std::string honest = Png(3, 2);
  // The PNG signature takes 8 bytes. A chunk starts with its length, four bytes before its name,
  // so width sits at ihdr + 8 and height at ihdr + 12.
  const std::size_t ihdr = 8, idat = honest.find("IDAT") - 4;
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;  // empty: it loads
  } cases[] = {
      {"honest", honest, ""},
      {"chunk of 2 GB", honest, "its 'IDAT' chunk claims 2147483647 bytes"},
      {"60000 a side", honest, "too large"},  // stb itself says so
      {"8193 by 1", honest, "it is 8193 by 1 pixels"},
      {"5000 by 5000", honest, "it is 5000 by 5000 pixels"},
      {"honest TGA", Tga(3, 2, 3 * 2 * 4), ""},
      {"TGA of 3855 by 3855 in 93 bytes", Tga(3855, 3855, 75), "its 3855 by 3855 pixels need"},
      {"honest JPEG", Jpeg(3, 2), ""},
      {"JPEG Huffman table of 4080 codes", Jpeg(3, 2), "a Huffman table of it lists 4080 codes"},
      {"the same behind fill bytes", "", "a Huffman table of it lists 4080 codes"},
      {"a JPEG cut short in its Huffman table", std::string("\xff\xd8\xff\xc4\x00\x40\x00\xd1\xff\xff\x06", 11),
       "a Huffman table of it lists 725 codes"},
  };
  // Every count of the first Huffman table at its most: 16 * 255 codes.
  std::string& lying = cases[std::size(cases) - 3].bytes;
  std::size_t dht = lying.find("\xff\xc4");
  ASSERT_NE(dht, std::string::npos);
  // The marker, segment length and table id take five bytes; the 16 counts follow.
  for (int i = 0; i < 16; ++i) lying[dht + 5 + i] = '\xff';
  // Copied only after the counts are patched, so both cases carry the same table.
  cases[std::size(cases) - 2].bytes = "\xff\xff" + lying;
  PutBigEndian(cases[1].bytes, idat, 0x7fffffff);
  PutBigEndian(cases[2].bytes, ihdr + 8, 60000), PutBigEndian(cases[2].bytes, ihdr + 12, 60000);
  PutBigEndian(cases[3].bytes, ihdr + 8, 8193), PutBigEndian(cases[3].bytes, ihdr + 12, 1);
  PutBigEndian(cases[4].bytes, ihdr + 8, 5000), PutBigEndian(cases[4].bytes, ihdr + 12, 5000);
  std::string name = (std::filesystem::temp_directory_path() / "vornal-picture-XXXXXX").string();
  // mkstemp fills in the name and leaves the file open; only the name is needed.
  close(mkstemp(name.data()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(name, std::ios::binary | std::ios::trunc) << c.bytes;
    int w = 0, h = 0, n = 4;
    std::string error;
    unsigned char* pixels = PictureFile::Load(name, w, h, n, error);
    EXPECT_EQ(pixels != nullptr, c.error.empty()) << error;
    if (pixels) {
      // Checks both sides at once: 3 * 10 + 2.
      EXPECT_EQ(w * 10 + h, 32);
    }
    if (!c.error.empty()) {
      // Searching back from position 0 matches only at the start.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    PictureFile::Free(pixels);
  }
  std::filesystem::remove(name);
}
