#include "engine/ui/UiAtlas.h"

#include <epoxy/gl.h>
#include <stb_rect_pack.h>

#include <algorithm>

#include "engine/render/Window.h"
#include "engine/ui/Texture2D.h"

namespace engine {
namespace {
constexpr int kBorder = 1;      // texels copied from a picture's edge all round it
constexpr int kWhiteSide = 3;   // the white texel with its border
}  // namespace

struct UiAtlas::Page {
  int channels = 4;
  int width = 0, height = 0;
  stbrp_context packer{};
  std::vector<stbrp_node> nodes;
  std::vector<Texture2D*> members;  // in packing order; those from `sent` on are not on the GPU yet
  std::size_t sent = 0;
  unsigned gl = 0, glContext = 0;
};

UiAtlas& UiAtlas::Shared() {
  static UiAtlas atlas;
  return atlas;
}

UiAtlas::UiAtlas(int side) : side_(side) {}

UiAtlas::~UiAtlas() {
  bool live = Window::Current() != nullptr;
  for (auto& page : pages_) {
    for (Texture2D* t : page->members) t->atlas_ = nullptr;
    if (page->gl && live && page->glContext == Window::ContextGeneration()) glDeleteTextures(1, &page->gl);
  }
}

// Pictures that never change, filtered and clamped as a page is, and small enough that a
// page holds several. Big ones (backdrops) gain nothing here and stay alone.
bool UiAtlas::Belongs(const Texture2D& t) const {
  if (!t.remake_ || t.wrapMode != TextureWrap::Clamp || !t.smooth) return false;
  const int w = t.width() + 2 * kBorder, h = t.height() + 2 * kBorder, pageHeight = PageHeight(t.channels());
  return w <= side_ && h <= pageHeight && w * h <= side_ * pageHeight / 4;
}

UiAtlas::Place UiAtlas::Find(Texture2D* t) {
  if (t->atlas_ != this) {
    if (t->atlas_ || !Belongs(*t)) return {};
    t->atlasPage_ = Pack(*t);
    if (t->atlasPage_ < 0) return {};
    t->atlas_ = this;
  } else if (!Belongs(*t)) {
    return {};  // since made to repeat, or written to: its own texture shows it
  }
  const float w = static_cast<float>(side_), h = static_cast<float>(PageHeight(t->channels()));
  auto coverage = coverage_.find(t);
  return {t->atlasPage_, t->atlasX_ / w, t->atlasY_ / h, t->width() / w, t->height() / h,
          coverage == coverage_.end() ? nullptr : coverage->second.get()};
}

UiAtlas::Place UiAtlas::White(int page) const {
  const Page& p = *pages_[static_cast<std::size_t>(page)];
  const float centre = kWhiteSide / 2 + 0.5f;
  return {page, centre / p.width, centre / p.height, 0, 0};
}

// Colour pages are half as high as wide: a HUD's pictures fill less than that, and each
// colour texel costs four bytes. Alpha pages are twice as high: the glyph sheets of every
// size a HUD or menu shows fit in one.
int UiAtlas::PageHeight(int channels) const { return channels == 1 ? side_ * 2 : side_ / 2; }

int UiAtlas::pageHeight(int page) const { return pages_[static_cast<std::size_t>(page)]->height; }

int UiAtlas::NewPage(int channels) {
  auto page = std::make_unique<Page>();
  page->channels = channels;
  page->width = side_;
  page->height = PageHeight(channels);
  page->nodes.resize(static_cast<std::size_t>(page->width));
  stbrp_init_target(&page->packer, page->width, page->height, page->nodes.data(), static_cast<int>(page->nodes.size()));
  stbrp_rect white{0, kWhiteSide, kWhiteSide, 0, 0, 0};
  stbrp_pack_rects(&page->packer, &white, 1);  // the first rectangle lands at the corner
  pages_.push_back(std::move(page));
  return static_cast<int>(pages_.size()) - 1;
}

int UiAtlas::Pack(Texture2D& t) {
  stbrp_rect r{0, t.width() + 2 * kBorder, t.height() + 2 * kBorder, 0, 0, 0};
  const int known = static_cast<int>(pages_.size());
  for (int i = 0; i <= known; ++i) {
    if (i == known) NewPage(t.channels());  // every page of its kind is full
    Page& page = *pages_[static_cast<std::size_t>(i)];
    if (page.channels != t.channels() || !stbrp_pack_rects(&page.packer, &r, 1) || !r.was_packed) continue;
    t.atlasX_ = r.x + kBorder;
    t.atlasY_ = r.y + kBorder;
    page.members.push_back(&t);
    // Glyph sheets' quads hug their glyphs already; colour pictures often have clear parts.
    if (t.channels() == 4) coverage_[&t] = std::make_unique<UiCoverage>(t.Pixels(), t.width(), t.height(), 4);
    return i;
  }
  return -1;
}

void UiAtlas::Forget(Texture2D* t) {
  // Its rectangle stays taken: pages hold pictures that live as long as the program.
  coverage_.erase(t);
  for (auto& page : pages_) {
    auto it = std::find(page->members.begin(), page->members.end(), t);
    if (it == page->members.end()) continue;
    if (static_cast<std::size_t>(it - page->members.begin()) < page->sent) --page->sent;
    page->members.erase(it);
  }
}

// The picture and its border, one sub-image.
void UiAtlas::Upload(Page& page, Texture2D& t) {
  const std::vector<std::uint8_t>& px = t.Pixels();
  const int w = t.width(), h = t.height(), n = page.channels;
  const int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
  std::vector<std::uint8_t> framed(static_cast<std::size_t>(bw) * bh * n);
  for (int y = 0; y < bh; ++y) {
    const int sy = std::clamp(y - kBorder, 0, h - 1);
    const std::uint8_t* row = px.data() + static_cast<std::size_t>(sy) * w * n;
    std::uint8_t* out = framed.data() + static_cast<std::size_t>(y) * bw * n;
    std::copy_n(row, n * kBorder, out);  // left border, then the row, then the right border
    std::copy_n(row, static_cast<std::size_t>(w) * n, out + n * kBorder);
    std::copy_n(row + static_cast<std::size_t>(w - 1) * n, n * kBorder, out + static_cast<std::size_t>(kBorder + w) * n);
  }
  const GLenum format = n == 1 ? GL_RED : GL_RGBA;
  glTexSubImage2D(GL_TEXTURE_2D, 0, t.atlasX_ - kBorder, t.atlasY_ - kBorder, bw, bh, format, GL_UNSIGNED_BYTE, framed.data());
  t.LetGoOnceSent();
}

void UiAtlas::Bind(int index) {
  Page& page = *pages_[static_cast<std::size_t>(index)];
  const unsigned context = Window::ContextGeneration();
  if (!page.gl || page.glContext != context) {
    glGenTextures(1, &page.gl);
    page.glContext = context;
    page.sent = 0;
    glBindTexture(GL_TEXTURE_2D, page.gl);
    const bool mask = page.channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, mask ? GL_R8 : GL_RGBA8, page.width, page.height, 0, mask ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (mask) {
      // White with the stored byte as alpha, as the alpha masks it holds are sampled alone.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(kWhiteSide) * kWhiteSide * page.channels, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSide, kWhiteSide, mask ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  } else {
    glBindTexture(GL_TEXTURE_2D, page.gl);
  }
  if (page.sent < page.members.size()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (; page.sent < page.members.size(); ++page.sent) Upload(page, *page.members[page.sent]);
  }
}

}  // namespace engine
