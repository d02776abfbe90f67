#include "engine/ui/UiBatches.h"

#include <algorithm>

namespace engine {

// A pixel of margin: draws that only touch are kept in order too, whatever the rasteriser
// makes of a shared edge.
bool UiBatches::Box::Overlaps(const Box& o) const {
  return x0 <= o.x1 + 1 && o.x0 <= x1 + 1 && y0 <= o.y1 + 1 && o.y0 <= y1 + 1;
}

void UiBatches::Box::Add(const Box& o) {
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

UiBatches::Box UiBatches::BoundsOf(const UiDrawList& list, const UiDrawList::Command& c) {
  const UiVertex& first = list.vertices()[static_cast<std::size_t>(c.first)];
  Box b{first.x, first.y, first.x, first.y};
  for (int i = c.first + 1; i < c.first + c.count; ++i) {
    const UiVertex& v = list.vertices()[static_cast<std::size_t>(i)];
    b.Add({v.x, v.y, v.x, v.y});
  }
  return b;
}

void UiBatches::Build(const UiDrawList& list) {
  batches_.clear();
  const auto& commands = list.commands();
  for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
    const UiDrawList::Command& c = commands[static_cast<std::size_t>(i)];
    if (c.count == 0) continue;
    const Box bounds = BoundsOf(list, c);
    Batch* home = nullptr;
    for (auto it = batches_.rbegin(); it != batches_.rend(); ++it) {
      if (it->texture == c.texture) {
        home = &*it;
        break;
      }
      if (it->bounds.Overlaps(bounds)) break;
    }
    if (home) {
      home->members.push_back(i);
      home->bounds.Add(bounds);
    } else {
      batches_.push_back({c.texture, bounds, {i}});
    }
  }
  vertices_.clear();
  commands_.clear();
  for (const Batch& b : batches_) {
    const int first = static_cast<int>(vertices_.size());
    for (int m : b.members) {
      const UiDrawList::Command& c = commands[static_cast<std::size_t>(m)];
      vertices_.insert(vertices_.end(), list.vertices().begin() + c.first, list.vertices().begin() + c.first + c.count);
    }
    commands_.push_back({b.texture, first, static_cast<int>(vertices_.size()) - first});
  }
}

}  // namespace engine
