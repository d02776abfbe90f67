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
    Texture2D* texture;  // drawn from this picture's own texture, or null for a page or plain
    int page;            // the atlas page, -1 with a texture or plain
    int first, count;    // vertices
    bool plain = false;  // all it samples is solid white: drawn with its colour alone
  };

  // A draw joins an earlier one of the same texture when nothing drawn between them
  // overlaps it, so every pixel still sees the same draws in the same order. With an
  // atlas the pictures it holds are drawn from its pages, their coordinates moved there.
  // With `plain` too, plain rectangles and the triangles of page pictures that only
  // sample solid white go to draws of their own, drawn without sampling, and triangles
  // that only sample clear texels are left out: every pixel comes out the same.
  void Build(const UiDrawList& list, UiAtlas* atlas = nullptr, bool plain = false);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<Draw>& commands() const { return commands_; }

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const;
    void Add(const Box& o);
  };
  // Part of a command: its triangles from `first` on, in drawing order.
  struct Member {
    int first, count;  // vertices in the list
    UiAtlas::Place place;
    bool white;  // a plain rectangle: drawn from any page's white texel
    bool plain;  // drawn with its colour alone
  };
  struct Batch {
    Texture2D* texture;  // own texture; null for a page, plain draws, or plain rectangles not yet on a page
    int page;
    bool plain;
    Box bounds;
    std::vector<Member> members;
    bool Open() const { return !texture && page < 0 && !plain; }
  };
  void Add(const UiDrawList& list, const Member& m, Texture2D* texture);
  // Splits a page picture's command into runs of triangles by what they sample.
  void AddSplit(const UiDrawList& list, const UiDrawList::Command& c, const UiAtlas::Place& place);
  // Whether the command's coordinates stay within the picture (a page cannot clamp or
  // repeat past its edge as its own texture does).
  static bool WithinPicture(const UiDrawList& list, const UiDrawList::Command& c);

  std::vector<Batch> batches_;
  std::vector<UiVertex> vertices_;
  std::vector<Draw> commands_;
};

}  // namespace engine
