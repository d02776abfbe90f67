#pragma once
// TrueType fonts (stb_truetype), baked into a glyph atlas per pixel size, and text
// layout in a box: lines, wrapping at the width, alignment.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2D;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// False for a name that is none of the nine.
bool ParseTextAnchor(std::string_view name, TextAnchor& out);

// One glyph: pixels from the box's top-left (y down), and its atlas coordinates
// (v0 at the glyph's bottom edge, v1 at its top).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  Texture2D* atlas = nullptr;
  Vector2 size;  // extent of the laid out lines in pixels
};

class Font {
 public:
  ~Font();
  // A font file under content/, loaded once; null when it cannot be read.
  static Font* Get(const std::string& contentPath);
  // DejaVu Sans, regular or bold: from content/fonts, else (missing or unreadable there) the
  // system's copy; null, told once, when neither can be read.
  static Font* Default(bool bold = false);
  // Whether stb_truetype can read the font file, for the content check.
  static bool Readable(const std::string& file);
  // The font a text names, else (none named, or it cannot be read) the default one.
  static Font* For(const AssetRef& font, bool bold);

  // Lays `text` (UTF-8) out in a box of `box` pixels.
  TextLayout Layout(std::string_view text, int pixelSize, Vector2 box, TextAnchor anchor, bool wrap,
                    float lineSpacing = 1.0f);
  // Width and height of the text in pixels; wrapped at maxWidth when above 0.
  Vector2 Measure(std::string_view text, int pixelSize, float maxWidth = 0);
  float LineHeight(int pixelSize);

 private:
  struct Baked;
  Font() = default;
  Baked& Bake(int pixelSize);
  static Font* Load(const std::string& file);
  bool Read(const std::string& file);

  struct Mapped;
  std::unique_ptr<Mapped> file_;
  std::span<const unsigned char> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::map<int, std::unique_ptr<Baked>> baked_;
};

}  // namespace engine
