#pragma once
// A frame's widget draws grouped by texture. Software GL pays dearly for every draw call
// and change of texture, and a HUD alternates between many pictures, two font sizes and
// plain rectangles: with an atlas most of them come from one or two shared pages.
#include <vector>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiBatches {
 public:
  struct Draw {
    Texture2D* texture;  // drawn from this picture's own texture, or null for a page
    int page;            // the atlas page, -1 with a texture
    int first, count;    // vertices
  };

  // A draw joins an earlier one of the same texture when nothing drawn between them
  // overlaps it, so every pixel still sees the same draws in the same order. With an
  // atlas the pictures it holds are drawn from its pages, their coordinates moved there.
  void Build(const UiDrawList& list, UiAtlas* atlas = nullptr);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<Draw>& commands() const { return commands_; }

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const;
    void Add(const Box& o);
  };
  struct Member {
    int command;  // in the list, in drawing order
    UiAtlas::Place place;
    bool white;  // a plain rectangle: drawn from any page's white texel
  };
  struct Batch {
    Texture2D* texture;  // own texture; null for a page, or plain rectangles not yet on one
    int page;
    Box bounds;
    std::vector<Member> members;
    bool Open() const { return !texture && page < 0; }
  };
  // The command's bounds, and whether its coordinates stay within the picture (a page
  // cannot clamp or repeat past its edge as its own texture does).
  static Box BoundsOf(const UiDrawList& list, const UiDrawList::Command& c, bool& inside);

  std::vector<Batch> batches_;
  std::vector<UiVertex> vertices_;
  std::vector<Draw> commands_;
};

}  // namespace engine
