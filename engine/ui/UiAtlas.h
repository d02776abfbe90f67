#pragma once
// Small pictures that do not change (files', glyph sheets) packed into a few shared GL
// textures, pages: one for colour pictures (side x side/2), one for alpha masks (side x 2 side),
// more when those fill.
// Draws from one page need no change of texture between them, so the batcher can merge
// them into one draw call, which is what software GL pays for. Every page also holds a
// white texel, so plain rectangles join whichever page's draw is next to them.
//
// Each picture sits with a one-texel border copied from its own edge: linear filtering
// at its edge then reads what clamping to the edge reads, and the picture is unchanged.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiCoverage.h"

namespace engine {

class Texture2D;

class UiAtlas {
 public:
  // The pages of the drawing window; packing happens on the first draw of a picture.
  static UiAtlas& Shared();

  // Where a picture's texture coordinates go in its page: u' = u0 + u * du, v the same.
  struct Place {
    int page = -1;  // -1: the picture is drawn from its own texture
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    const UiCoverage* coverage = nullptr;  // where the picture is clear or solid, if known
  };
  // The picture's place, packed now if it belongs in a page and has none yet.
  Place Find(Texture2D* picture);
  // The white texel of a page, as a place (every coordinate lands on it).
  Place White(int page) const;

  // Binds the page's GL texture, sending what was packed since; needs a current context.
  void Bind(int page);
  int pages() const { return static_cast<int>(pages_.size()); }
  int pageWidth() const { return side_; }
  int pageHeight(int page) const;

  explicit UiAtlas(int side = 1024);
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

 private:
  friend class Texture2D;
  struct Page;
  bool Belongs(const Texture2D& picture) const;
  int PageHeight(int channels) const;
  int Pack(Texture2D& picture);
  int NewPage(int channels);
  void Upload(Page& page, Texture2D& picture);
  void Forget(Texture2D* picture);  // the picture is going

  int side_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<const Texture2D*, std::unique_ptr<UiCoverage>> coverage_;  // of the colour pictures packed
};

}  // namespace engine
