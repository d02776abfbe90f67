#include "engine/ui/UiBatches.h"

#include <algorithm>

#include "engine/ui/Texture2D.h"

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

UiBatches::Box UiBatches::BoundsOf(const UiDrawList& list, const UiDrawList::Command& c, bool& inside) {
  const UiVertex& first = list.vertices()[static_cast<std::size_t>(c.first)];
  Box b{first.x, first.y, first.x, first.y};
  inside = true;
  for (int i = c.first; i < c.first + c.count; ++i) {
    const UiVertex& v = list.vertices()[static_cast<std::size_t>(i)];
    b.Add({v.x, v.y, v.x, v.y});
    inside = inside && v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1;
  }
  return b;
}

void UiBatches::Build(const UiDrawList& list, UiAtlas* atlas) {
  batches_.clear();
  const auto& commands = list.commands();
  for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
    const UiDrawList::Command& c = commands[static_cast<std::size_t>(i)];
    if (c.count == 0) continue;
    bool inside = true;
    const Box bounds = BoundsOf(list, c, inside);
    const bool white = atlas && c.texture == Texture2D::White();
    UiAtlas::Place place;
    if (atlas && !white && inside) place = atlas->Find(c.texture);
    Batch* home = nullptr;
    for (auto it = batches_.rbegin(); it != batches_.rend() && !home; ++it) {
      if (white ? it->page >= 0 || it->Open()
                : place.page >= 0 ? it->page == place.page || it->Open() : it->texture == c.texture)
        home = &*it;
      else if (it->bounds.Overlaps(bounds))
        break;
    }
    const Member member{i, place, white};
    if (home) {
      if (place.page >= 0) home->page = place.page;
      home->members.push_back(member);
      home->bounds.Add(bounds);
    } else {
      Texture2D* own = white || place.page >= 0 ? nullptr : c.texture;
      batches_.push_back({own, place.page, bounds, {member}});
    }
  }
  vertices_.clear();
  commands_.clear();
  for (Batch& b : batches_) {
    if (b.Open()) b.texture = Texture2D::White();  // plain rectangles with no page beside them
    const int first = static_cast<int>(vertices_.size());
    for (const Member& m : b.members) {
      const UiDrawList::Command& c = commands[static_cast<std::size_t>(m.command)];
      const auto from = list.vertices().begin() + c.first;
      vertices_.insert(vertices_.end(), from, from + c.count);
      if (b.page < 0) continue;
      const UiAtlas::Place p = m.white ? atlas->White(b.page) : m.place;
      for (auto v = vertices_.end() - c.count; v != vertices_.end(); ++v) {
        v->u = p.u0 + v->u * p.du;
        v->v = p.v0 + v->v * p.dv;
      }
    }
    commands_.push_back({b.texture, b.page, first, static_cast<int>(vertices_.size()) - first});
  }
}

}  // namespace engine
