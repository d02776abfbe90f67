#pragma once
// A frame's widget draws grouped by picture. Software GL pays dearly for every change of
// picture, and a HUD alternates between a few of them (panels, two font sizes, icons).
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

class UiBatches {
 public:
  // A draw joins an earlier one of the same picture when nothing drawn between them
  // overlaps it, so every pixel still sees the same draws in the same order.
  void Build(const UiDrawList& list);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiDrawList::Command>& commands() const { return commands_; }

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const;
    void Add(const Box& o);
  };
  struct Batch {
    Texture2D* texture;
    Box bounds;
    std::vector<int> members;  // the list's commands, in drawing order
  };
  static Box BoundsOf(const UiDrawList& list, const UiDrawList::Command& c);

  std::vector<Batch> batches_;
  std::vector<UiVertex> vertices_;
  std::vector<UiDrawList::Command> commands_;
};

}  // namespace engine
