#pragma once
// A picture for widgets and the GUI pass: loaded from content (PNG, JPEG) or made
// at run time pixel by pixel. Pixels are RGBA, row 0 at the bottom; an alpha mask keeps
// only the alpha byte of each.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"

namespace engine {

class UiAtlas;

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
  // A white picture that varies only in alpha, as a glyph atlas does: one byte a pixel,
  // a quarter of an RGBA picture in memory and on the GPU. Starts clear.
  static std::unique_ptr<Texture2D> AlphaMask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }  // 4, or 1 for an alpha mask
  TextureWrap wrapMode = TextureWrap::Clamp;
  bool smooth = true;  // linear filtering; false for crisp pixel art

  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  void Fill(const Color& c);
  // Sends the changed pixels to the GPU before the next draw.
  void Apply() { dirty_ = true; }
  const std::vector<std::uint8_t>& pixels() const;
  std::vector<std::uint8_t>& mutablePixels();

  // For a picture that does not change once made (a file's, a glyph atlas): its pixels go
  // once the GL texture holds them (on a software GL that is memory too), and `remake`
  // fills them again (width x height x channels bytes, rows bottom first) when they are
  // next read or a later GL context needs them. Writing to it keeps its pixels from then on.
  using Remake = std::function<void(std::vector<std::uint8_t>& pixels)>;
  void LetPixelsGo(Remake remake);
  bool holdsPixels() const { return !pixels_.empty(); }

  // The GL texture, uploaded if needed; needs a current GL context.
  unsigned GlTexture();

 private:
  friend class UiAtlas;
  // Once a page of `atlas_` holds the pixels, a picture that can make them again lets them go.
  void LetGoOnceSent() {
    if (remake_) std::vector<std::uint8_t>().swap(pixels_);
  }

  struct AlphaOnly {};
  Texture2D(int width, int height, AlphaOnly);

  // The pixels, made again if they went.
  std::vector<std::uint8_t>& Pixels() const;
  void Keep() { remake_ = nullptr; }

  int width_, height_;
  int channels_ = 4;
  mutable std::vector<std::uint8_t> pixels_;
  Remake remake_;
  bool dirty_ = true;
  unsigned gl_ = 0;
  unsigned glContext_ = 0;
  TextureWrap glWrap_ = TextureWrap::Clamp;
  bool glSmooth_ = true;
  UiAtlas* atlas_ = nullptr;  // the atlas whose page holds it, if any
  int atlasPage_ = -1, atlasX_ = 0, atlasY_ = 0;
};

// The largest rectangle of `aspect` (width / height) centred in `box`: a picture shown
// whole without stretching.
Rect FitAspect(const Rect& box, float aspect);

}  // namespace engine
