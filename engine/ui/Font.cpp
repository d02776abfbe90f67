#include "engine/ui/Font.h"

#include <stb_truetype.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/ui/Texture2D.h"

namespace engine {
namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";

// Latin-1 and Latin Extended-A, then the punctuation and symbols menus use.
const int kExtra[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                      0x2190, 0x2191, 0x2192, 0x2193, 0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x2605, 0x2713};

// Next code point of UTF-8 text; a broken sequence reads as '?'.
int NextCodepoint(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  int cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

std::uint32_t ReadBigEndian(std::span<const unsigned char> d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int k = 0; k < bytes; ++k) v = (v << 8) | d[at + k];
  return v;
}

// stb_truetype trusts every offset it reads, so a truncated file would be read past its end:
// the header and each table it lists must lie inside the data first.
bool TablesInside(std::span<const unsigned char> d) {
  constexpr std::size_t kHeader = 12, kRecord = 16;
  if (d.size() < kHeader) return false;
  std::size_t tables = ReadBigEndian(d, 4, 2);
  if (d.size() < kHeader + tables * kRecord) return false;
  for (std::size_t t = 0; t < tables; ++t) {
    std::size_t record = kHeader + t * kRecord;
    std::uint64_t start = ReadBigEndian(d, record + 8, 4), length = ReadBigEndian(d, record + 12, 4);
    if (start + length > d.size()) return false;
  }
  return true;
}

// Where a table lies in the file; length 0 when the file has none.
struct TableSpan {
  std::uint64_t start = 0, length = 0;
};
TableSpan FindTable(std::span<const unsigned char> d, std::string_view tag) {
  std::size_t tables = ReadBigEndian(d, 4, 2);
  for (std::size_t t = 0; t < tables; ++t) {
    std::size_t record = 12 + t * 16;
    if (std::string_view(reinterpret_cast<const char*>(&d[record]), 4) == tag)
      return {ReadBigEndian(d, record + 8, 4), ReadBigEndian(d, record + 12, 4)};
  }
  return {};
}

// stb_truetype reads fields at fixed places in some tables, and follows the character map
// and the glyph locations without asking how long their tables are: each must lie inside
// its table. Call after TablesInside.
bool TablesHoldWhatIsRead(std::span<const unsigned char> d) {
  TableSpan head = FindTable(d, "head"), hhea = FindTable(d, "hhea"), maxp = FindTable(d, "maxp");
  TableSpan cmap = FindTable(d, "cmap"), hmtx = FindTable(d, "hmtx"), loca = FindTable(d, "loca"), glyf = FindTable(d, "glyf");
  if (head.length < 54 || hhea.length < 36 || cmap.length < 4) return false;
  if (maxp.length != 0 && maxp.length < 6) return false;
  auto u16 = [&](std::uint64_t at) { return ReadBigEndian(d, at, 2); };
  auto u32 = [&](std::uint64_t at) { return static_cast<std::uint64_t>(ReadBigEndian(d, at, 4)); };

  std::uint64_t encodings = u16(cmap.start + 2);
  if (4 + 8 * encodings > cmap.length) return false;
  for (std::uint64_t e = 0; e < encodings; ++e) {
    std::uint64_t sub = u32(cmap.start + 4 + 8 * e + 4);
    if (sub + 16 > cmap.length) return false;  // every kind's header fits in 16 bytes
    std::uint64_t at = cmap.start + sub, format = u16(at), length = 0, needed = 0;
    if (format == 0 || format == 4 || format == 6) {
      length = u16(at + 2);
      if (format == 0) needed = 6 + 256;
      if (format == 4) needed = 16 + 4 * std::uint64_t{u16(at + 6)};
      if (format == 6) needed = 10 + 2 * std::uint64_t{u16(at + 8)};
    } else if (format == 12 || format == 13) {
      length = u32(at + 4);
      needed = 16 + 12 * u32(at + 12);
    } else {
      continue;  // a kind stb_truetype does not read
    }
    if (length < needed || sub + length > cmap.length) return false;
  }

  std::uint64_t glyphs = maxp.length ? u16(maxp.start + 4) : 0, longMetrics = u16(hhea.start + 34);
  if (longMetrics == 0 || hmtx.length < 4 * longMetrics + 2 * (glyphs > longMetrics ? glyphs - longMetrics : 0)) return false;
  if (glyf.length != 0) {
    bool longOffsets = u16(head.start + 50) != 0;
    std::uint64_t entry = longOffsets ? 4 : 2;
    if (loca.length < (glyphs + 1) * entry) return false;
    for (std::uint64_t g = 0; g <= glyphs; ++g) {
      std::uint64_t offset = longOffsets ? u32(loca.start + 4 * g) : 2 * std::uint64_t{u16(loca.start + 2 * g)};
      if (offset > glyf.length) return false;
    }
  }
  return true;
}

}  // namespace

bool ParseTextAnchor(std::string_view name, TextAnchor& out) {
  static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i)
    if (name == names[i]) return out = static_cast<TextAnchor>(i), true;
  return false;
}

namespace {
// What an atlas holds: ASCII, Latin-1 and Latin Extended-A, and the extra symbols.
std::vector<int> AtlasCodepoints() {
  std::vector<int> codepoints;
  for (int c = 32; c < 127; ++c) codepoints.push_back(c);
  for (int c = 160; c < 384; ++c) codepoints.push_back(c);
  codepoints.insert(codepoints.end(), std::begin(kExtra), std::end(kExtra));
  return codepoints;
}

// Every glyph at `pixelSize` packed into an alpha atlas `side` wide and at most as high,
// cut to the rows the glyphs fill (rows bottom first, `height` of them); false when they
// do not all fit. `pixels` stays empty when packing cannot start.
bool Pack(std::span<const unsigned char> font, int pixelSize, int side, std::vector<int>& codepoints,
          std::vector<stbtt_packedchar>& chars, std::vector<std::uint8_t>& pixels, int& height) {
  stbtt_pack_range range{};
  range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = chars.data();
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(side) * side);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, bitmap.data(), side, side, 0, 1, nullptr)) return false;
  int ok = stbtt_PackFontRanges(&pc, font.data(), 0, &range, 1);
  stbtt_PackEnd(&pc);
  height = 1;
  for (const stbtt_packedchar& c : chars) height = std::max(height, c.y1 + 1);  // and the padding below
  height = std::min(height, side);
  pixels.resize(static_cast<std::size_t>(side) * height);
  for (int y = 0; y < height; ++y)  // rows bottom-first
    std::copy_n(bitmap.data() + static_cast<std::size_t>(y) * side, side,
                pixels.data() + static_cast<std::size_t>(height - 1 - y) * side);
  return ok != 0;
}
}  // namespace

// The font file mapped into memory: only the pages the glyphs drawn need are read in, and
// they stay the file's, never a copy on the heap.
struct Font::Mapped {
  explicit Mapped(const std::string& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (at != MAP_FAILED) bytes = {static_cast<const unsigned char*>(at), static_cast<std::size_t>(st.st_size)};
    }
    ::close(fd);
  }
  ~Mapped() {
    if (!bytes.empty()) ::munmap(const_cast<unsigned char*>(bytes.data()), bytes.size());
  }
  Mapped(const Mapped&) = delete;
  Mapped& operator=(const Mapped&) = delete;
  std::span<const unsigned char> bytes;
};

struct Font::Info {
  stbtt_fontinfo font;
};

struct Font::Baked {
  std::unique_ptr<Texture2D> atlas;
  std::unordered_map<int, stbtt_packedchar> glyphs;
  float scale = 1, ascent = 0, descent = 0, lineGap = 0;
};

Font::~Font() = default;

Font* Font::Load(const std::string& file) {
  static std::map<std::string, std::unique_ptr<Font>> cache;
  auto it = cache.find(file);
  if (it != cache.end()) return it->second.get();
  std::unique_ptr<Font> font(new Font());
  font->info_ = std::make_unique<Info>();
  if (!font->Read(file)) {
    Log::Warn(file + ": not a font that can be read");
    font.reset();
  }
  return (cache[file] = std::move(font)).get();
}

bool Font::Read(const std::string& file) {
  file_ = std::make_unique<Mapped>(file);
  data_ = file_->bytes;
  // One font per file: a collection's offset table would need its own walk.
  if (!TablesInside(data_) || !TablesHoldWhatIsRead(data_) || stbtt_GetFontOffsetForIndex(data_.data(), 0) != 0)
    return false;
  return stbtt_InitFont(&info_->font, data_.data(), 0);
}

bool Font::Readable(const std::string& file) {
  Font probe;
  probe.info_ = std::make_unique<Info>();
  return probe.Read(file);
}

Font* Font::Get(const std::string& contentPath) { return Load(Content::Resolve(contentPath).string()); }

Font* Font::Default(bool bold) {
  std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::string own = Content::Resolve("fonts/" + name).string();
  // Every text asks every frame: look at the disk once per content root.
  static std::map<std::string, Font*> chosen;
  if (auto it = chosen.find(own); it != chosen.end()) return it->second;
  std::error_code ec;
  Font* f = std::filesystem::exists(own, ec) ? Load(own) : nullptr;
  // A damaged copy in content/ gives way to the system's, as a missing one does.
  std::string system = kSystemFonts + name;
  if (!f && std::filesystem::exists(system, ec)) f = Load(system);
  if (!f) Log::Errorf("text: neither {} nor {} is a font that can be read; text in it is not drawn", own, system);
  return chosen[own] = f;
}

Font* Font::For(const AssetRef& font, bool bold) {
  Font* f = font.empty() ? nullptr : Get(font.path);
  return f ? f : Default(bold);
}

Font::Baked& Font::Bake(int pixelSize) {
  auto& slot = baked_[pixelSize];
  if (slot) return *slot;
  slot = std::make_unique<Baked>();
  Baked& b = *slot;
  const stbtt_fontinfo& info = info_->font;
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  b.scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  b.ascent = ascent * b.scale;
  b.descent = descent * b.scale;
  b.lineGap = gap * b.scale;

  std::vector<int> codepoints = AtlasCodepoints();
  std::vector<stbtt_packedchar> chars(codepoints.size());
  // The smallest square atlas that holds every glyph at this size.
  for (int side = 256; side <= 4096; side *= 2) {
    std::vector<std::uint8_t> pixels;
    int height = 0;
    bool fits = Pack(data_, pixelSize, side, codepoints, chars, pixels, height);
    if (pixels.empty()) break;
    if (!fits && side < 4096) continue;
    b.atlas = Texture2D::AlphaMask(side, height);
    b.atlas->mutablePixels() = std::move(pixels);
    b.atlas->Apply();
    // Packed again when needed: the same glyphs land in the same places.
    b.atlas->LetPixelsGo([this, pixelSize, side](std::vector<std::uint8_t>& again) {
      std::vector<int> codepoints = AtlasCodepoints();
      std::vector<stbtt_packedchar> chars(codepoints.size());
      int height = 0;
      Pack(data_, pixelSize, side, codepoints, chars, again, height);
    });
    for (std::size_t i = 0; i < codepoints.size(); ++i) b.glyphs[codepoints[i]] = chars[i];
    break;
  }
  return b;
}

float Font::LineHeight(int pixelSize) {
  Baked& b = Bake(pixelSize);
  return b.ascent - b.descent + b.lineGap;
}

namespace {
struct Line {
  std::vector<int> codepoints;
  float width = 0;
};
}  // namespace

TextLayout Font::Layout(std::string_view text, int pixelSize, Vector2 box, TextAnchor anchor, bool wrap,
                        float lineSpacing) {
  TextLayout out;
  if (pixelSize < 1) return out;
  Baked& b = Bake(pixelSize);
  out.atlas = b.atlas.get();
  if (!out.atlas) return out;
  const stbtt_fontinfo& info = info_->font;
  auto glyph = [&](int cp) -> const stbtt_packedchar* {
    auto it = b.glyphs.find(cp);
    if (it == b.glyphs.end()) it = b.glyphs.find('?');
    return it == b.glyphs.end() ? nullptr : &it->second;
  };
  auto advance = [&](int prev, int cp) {
    const stbtt_packedchar* g = glyph(cp);
    float kern = prev ? stbtt_GetCodepointKernAdvance(&info, prev, cp) * b.scale : 0;
    return (g ? g->xadvance : 0) + kern;
  };
  auto width = [&](const std::vector<int>& cps) {
    float w = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) w += advance(i ? cps[i - 1] : 0, cps[i]);
    return w;
  };

  // Lines at explicit breaks, then at spaces where a line would pass the box's width.
  std::vector<Line> lines(1);
  std::vector<int> word;
  auto flushWord = [&] {
    if (word.empty()) return;
    Line& line = lines.back();
    std::vector<int> joined = line.codepoints;
    joined.insert(joined.end(), word.begin(), word.end());
    float w = width(joined);
    // The space after a word may hang past the edge: only the word itself must fit.
    std::vector<int> inked = joined;
    while (!inked.empty() && inked.back() == ' ') inked.pop_back();
    if (wrap && box.x > 0 && width(inked) > box.x && !line.codepoints.empty()) {
      while (!line.codepoints.empty() && line.codepoints.back() == ' ') line.codepoints.pop_back();
      line.width = width(line.codepoints);
      lines.push_back({word, width(word)});
    } else {
      line.codepoints = std::move(joined);
      line.width = w;
    }
    word.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    int cp = NextCodepoint(text, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      flushWord();
      lines.push_back({});
      continue;
    }
    word.push_back(cp);
    if (cp == ' ') flushWord();
  }
  flushWord();

  float lineHeight = (b.ascent - b.descent + b.lineGap) * lineSpacing;
  float total = (b.ascent - b.descent) + lineHeight * (lines.size() - 1);
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float y = std::round((box.y - total) * row * 0.5f) + std::round(b.ascent);
  const float atlasWidth = static_cast<float>(out.atlas->width()), atlasHeight = static_cast<float>(out.atlas->height());
  for (const Line& line : lines) {
    float x = std::round((box.x - line.width) * col * 0.5f);
    int prev = 0;
    for (int cp : line.codepoints) {
      const stbtt_packedchar* g = glyph(cp);
      if (prev) x += stbtt_GetCodepointKernAdvance(&info, prev, cp) * b.scale;
      prev = cp;
      if (!g) continue;
      if (cp != ' ') {
        float gx = std::round(x) + g->xoff, gy = std::round(y) + g->yoff;
        out.glyphs.push_back({gx, gy, gx + (g->x1 - g->x0), gy + (g->y1 - g->y0), g->x0 / atlasWidth,
                              1 - g->y1 / atlasHeight, g->x1 / atlasWidth, 1 - g->y0 / atlasHeight});
      }
      x += g->xadvance;
    }
    out.size.x = std::max(out.size.x, line.width);
    y += lineHeight;
  }
  out.size.y = total;
  return out;
}

Vector2 Font::Measure(std::string_view text, int pixelSize, float maxWidth) {
  return Layout(text, pixelSize, {maxWidth, 0}, TextAnchor::UpperLeft, maxWidth > 0).size;
}

}  // namespace engine
