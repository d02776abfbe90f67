#pragma once
// A picture for widgets and the GUI pass: loaded from content (PNG, JPEG) or made
// at run time pixel by pixel. Pixels are RGBA, row 0 at the bottom.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextureWrap { Clamp, Repeat };

class Texture2D {
 public:
  Texture2D(int width, int height, const Color& fill = Color::clear());
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // A picture under content/, loaded once; null (said once in the log) when it cannot be read.
  static Texture2D* Load(const std::string& contentPath);
  static Texture2D* Find(const AssetRef& asset) { return asset.empty() ? nullptr : Load(asset.path); }
  // One white pixel: plain rectangles.
  static Texture2D* White();

  int width() const { return width_; }
  int height() const { return height_; }
  TextureWrap wrapMode = TextureWrap::Clamp;
  bool smooth = true;  // linear filtering; false for crisp pixel art

  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  void Fill(const Color& c);
  // Sends the changed pixels to the GPU before the next draw.
  void Apply() { dirty_ = true; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& mutablePixels() { return pixels_; }

  // The GL texture, uploaded if needed; needs a current GL context.
  unsigned GlTexture();

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  bool dirty_ = true;
  unsigned gl_ = 0;
  unsigned glContext_ = 0;
  TextureWrap glWrap_ = TextureWrap::Clamp;
  bool glSmooth_ = true;
};

// The largest rectangle of `aspect` (width / height) centred in `box`: a picture shown
// whole without stretching.
Rect FitAspect(const Rect& box, float aspect);

}  // namespace engine
