/*
 * Keeps a picture as bytes in memory and sends it to a GL texture when GlTexture is called. The
 * two are linked by dirty_: Fill and Apply set it, and so does creating the texture, also after a
 * change of GL context. While remake_ is set the bytes may be dropped after an upload, and Pixels
 * rebuilds them on the next read. Writing clears remake_, because a rebuild would lose what was
 * written.
 */
#include "engine/ui/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Window.h"
#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {
// Rounds to nearest: 0.5 gives 127.5, stored as 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Files list the top row first; textures keep the bottom row first.
void CopyRowsUp(const unsigned char* rgba, int w, int h, std::vector<std::uint8_t>& out) {
  // The output must already hold w * h * 4 bytes; nothing is resized here.
  for (int y = 0; y < h; ++y)
    std::copy_n(rgba + static_cast<std::size_t>(h - 1 - y) * w * 4, w * 4, out.data() + static_cast<std::size_t>(y) * w * 4);
}
}  // namespace

Texture2D::Texture2D(int width, int height, const Color& fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
  Fill(fill);
}

// The vector starts zeroed, which is alpha 0 everywhere, so no Fill is needed.
Texture2D::Texture2D(int width, int height, AlphaOnly)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), channels_(1),
      pixels_(static_cast<std::size_t>(width_) * height_) {}

std::unique_ptr<Texture2D> Texture2D::AlphaMask(int width, int height) {
  return std::unique_ptr<Texture2D>(new Texture2D(width, height, AlphaOnly{}));
}

Texture2D::~Texture2D() {
  // Atlas pages keep raw pointers to their members, so this one must be taken out before it dies.
  if (atlas_) atlas_->Forget(this);
  // A texture of a context that is gone went with it.
  if (gl_ && glContext_ == Window::ContextGeneration() && Window::Current()) glDeleteTextures(1, &gl_);
}

Texture2D* Texture2D::Load(const std::string& contentPath) {
  static std::map<std::string, std::unique_ptr<Texture2D>> cache;
  auto it = cache.find(contentPath);
  // A failed load is cached as null too, so the file is not tried again and the warning is not
  // repeated. The cache owns the pictures; callers must not delete them.
  if (it != cache.end()) return it->second.get();
  std::unique_ptr<Texture2D> tex;
  int w = 0, h = 0, n = 4;
  std::string file = Content::Resolve(contentPath).string(), error;
  if (unsigned char* data = PictureFile::Load(file, w, h, n, error)) {
    tex = std::make_unique<Texture2D>(w, h);
    CopyRowsUp(data, w, h, tex->pixels_);
    PictureFile::Free(data);
    // Read again from the file when needed; one changed meanwhile shows clear.
    tex->LetPixelsGo([file, w, h](std::vector<std::uint8_t>& pixels) {
      // The buffer is zeroed at the remembered size before the check, so its length is right even
      // when the file has gone.
      int fw = 0, fh = 0, fn = 4;
      std::string ignored;
      unsigned char* again = PictureFile::Load(file, fw, fh, fn, ignored);
      pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
      if (again && fw == w && fh == h) CopyRowsUp(again, w, h, pixels);
      if (again) PictureFile::Free(again);
    });
  } else {
    Log::Warn(contentPath + ": picture cannot be read (" + error + ")");
  }
  return (cache[contentPath] = std::move(tex)).get();
}

// Drops nothing yet: the pixels stay until an upload calls LetGoOnceSent.
void Texture2D::LetPixelsGo(Remake remake) { remake_ = std::move(remake); }

std::vector<std::uint8_t>& Texture2D::Pixels() const {
  if (pixels_.empty() && remake_) {
    remake_(pixels_);
    // Holds the length to what the indexing and the GL upload expect, whatever the callback left.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * channels_);
  }
  return pixels_;
}

const std::vector<std::uint8_t>& Texture2D::pixels() const { return Pixels(); }

std::vector<std::uint8_t>& Texture2D::mutablePixels() {
  std::vector<std::uint8_t>& px = Pixels();  // made again first if they went
  // Must come after Pixels(): clearing remake_ first would leave dropped pixels empty for good.
  // The upload is not flagged here, so callers finish with Apply.
  Keep();
  return px;
}

// A 200 x 100 box with aspect 1 gives a 100 x 100 picture at x + 50; a 100 x 200 box with aspect 2
// gives 100 x 50 at y + 75.
Rect FitAspect(const Rect& box, float aspect) {
  if (box.height != 0 && box.width / box.height > aspect) {
    float w = box.height * aspect;
    return Rect(box.x + (box.width - w) / 2, box.y, w, box.height);
  }
  float h = box.width / aspect;
  return Rect(box.x, box.y + (box.height - h) / 2, box.width, h);
}

Texture2D* Texture2D::White() {
  static Texture2D white(1, 1, Color::white());
  return &white;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  // Writes outside the picture are dropped, while GetPixel reads the nearest edge pixel instead.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &mutablePixels()[(static_cast<std::size_t>(y) * width_ + x) * channels_];
  if (channels_ == 1) {
    p[0] = Byte(c.a);
    return;
  }
  p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &Pixels()[(static_cast<std::size_t>(y) * width_ + x) * channels_];
  if (channels_ == 1) return {1, 1, 1, p[0] / 255.0f};
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::Fill(const Color& c) {
  Keep();
  // Dropped pixels need only their space back, not a remake, since every byte is overwritten.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * channels_);
  std::uint8_t v[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  if (channels_ == 1) {
    std::fill(pixels_.begin(), pixels_.end(), v[3]);
    dirty_ = true;
    return;
  }
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy_n(v, 4, &pixels_[i]);
  dirty_ = true;
}

unsigned Texture2D::GlTexture() {
  unsigned context = Window::ContextGeneration();
  if (gl_ && glContext_ != context) gl_ = 0;  // made in a context that is gone
  if (!gl_) {
    glGenTextures(1, &gl_);
    glContext_ = context;
    dirty_ = true;
  }
  glBindTexture(GL_TEXTURE_2D, gl_);
  if (dirty_) {
    const std::vector<std::uint8_t>& px = Pixels();
    // GL's default alignment of 4 would take a one-channel row 5 pixels wide as 8 bytes and skew
    // the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (channels_ == 1) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, px.data());
      // Sampled as white with the stored byte as alpha, like the RGBA picture it stands for.
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    dirty_ = false;
    glWrap_ = wrapMode == TextureWrap::Clamp ? TextureWrap::Repeat : TextureWrap::Clamp;  // forces the settings below
    // Only after the upload, since this may empty the vector px refers to.
    LetGoOnceSent();
  }
  // Also lets wrapMode and smooth change later without sending the pixels again. A new texture
  // must pass here, as GL's default minifying filter expects mipmaps, which are not made.
  if (glWrap_ != wrapMode || glSmooth_ != smooth) {
    GLint wrap = wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glWrap_ = wrapMode;
    glSmooth_ = smooth;
  }
  return gl_;
}

}  // namespace engine
