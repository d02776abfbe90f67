/*
 * Regroups a frame's draw list into fewer draws while keeping the order of draws that overlap.
 * Build passes the non-empty commands, whole or cut into runs of triangles by AddSplit, to Add,
 * which finds or starts a batch for them. Only once the batches are settled does Build copy their
 * vertices out side by side, move page coordinates and emit one draw per batch. Each Build
 * replaces the results of the one before.
 */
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

bool UiBatches::WithinPicture(const UiDrawList& list, const UiDrawList::Command& c) {
  for (int i = c.first; i < c.first + c.count; ++i) {
    const UiVertex& v = list.vertices()[static_cast<std::size_t>(i)];
    if (v.u < 0 || v.u > 1 || v.v < 0 || v.v > 1) return false;
  }
  return true;
}

// Where nothing drawn between overlaps it, a member joins the latest draw of its kind.
void UiBatches::Add(const UiDrawList& list, const Member& m, Texture2D* texture) {
  const UiVertex& first = list.vertices()[static_cast<std::size_t>(m.first)];
  Box bounds{first.x, first.y, first.x, first.y};
  for (int i = m.first; i < m.first + m.count; ++i) {
    const UiVertex& v = list.vertices()[static_cast<std::size_t>(i)];
    bounds.Add({v.x, v.y, v.x, v.y});
  }
  Batch* home = nullptr;
  // Newest first, testing for a match before overlap: a matching batch may overlap, since the
  // member goes after those already in it. Passing over an overlapping batch of another kind would
  // put the member beneath it, so the search ends there.
  for (auto it = batches_.rbegin(); it != batches_.rend() && !home; ++it) {
    if (m.plain ? it->plain
        : it->plain ? false
        : m.white ? it->page >= 0 || it->Open()
        : m.place.page >= 0 ? it->page == m.place.page || it->Open()
                            : it->texture == texture)
      home = &*it;
    else if (it->bounds.Overlaps(bounds))
      break;
  }
  if (home) {
    // An open batch, so far only white rectangles, takes the page of the first picture to join;
    // pictures of other pages then no longer match it.
    if (!m.plain && m.place.page >= 0) home->page = m.place.page;
    home->members.push_back(m);
    home->bounds.Add(bounds);
  } else {
    Texture2D* own = m.plain || m.white || m.place.page >= 0 ? nullptr : texture;
    batches_.push_back({own, m.plain ? -1 : m.place.page, m.plain, bounds, {m}});
  }
}

// The texels a triangle can read lie within the bounds of its corners' coordinates.
void UiBatches::AddSplit(const UiDrawList& list, const UiDrawList::Command& c, const UiAtlas::Place& place) {
  const double w = c.texture->width(), h = c.texture->height();
  Member run{c.first, 0, place, false, false};
  for (int i = c.first; i + 2 < c.first + c.count; i += 3) {
    const UiVertex* v = &list.vertices()[static_cast<std::size_t>(i)];
    const auto [u0, u1] = std::minmax({v[0].u, v[1].u, v[2].u});
    const auto [v0, v1] = std::minmax({v[0].v, v[1].v, v[2].v});
    const UiCoverage::Kind kind = place.coverage->Over(u0 * w, v0 * h, u1 * w, v1 * h);
    const bool plain = kind == UiCoverage::Kind::Solid;
    const bool clear = kind == UiCoverage::Kind::Clear;
    // Kinds Mixed, Solid, Clear, Solid from vertex 0 give the runs 0-2 sampled, 3-5 plain and 9-11
    // plain, with 6-8 dropped. A run still empty when the kind changes is not added.
    if (clear || plain != run.plain) {
      if (run.count) Add(list, run, c.texture);
      run = {clear ? i + 3 : i, 0, place, false, plain};
    }
    if (!clear) run.count += 3;
  }
  if (run.count) Add(list, run, c.texture);
}

void UiBatches::Build(const UiDrawList& list, UiAtlas* atlas, bool plain) {
  batches_.clear();
  const auto& commands = list.commands();
  for (const UiDrawList::Command& c : commands) {
    if (c.count == 0) continue;
    const bool white = atlas && c.texture == Texture2D::White();
    UiAtlas::Place place;
    if (atlas && !white && WithinPicture(list, c)) place = atlas->Find(c.texture);
    // AddSplit steps by whole triangles and would lose leftover vertices, so other counts go in
    // unsplit.
    if (plain && place.coverage && c.count % 3 == 0)
      AddSplit(list, c, place);
    else
      Add(list, {c.first, c.count, place, white, plain && white}, c.texture);
  }
  vertices_.clear();
  commands_.clear();
  for (Batch& b : batches_) {
    if (b.Open()) b.texture = Texture2D::White();  // plain rectangles with no page beside them
    const int first = static_cast<int>(vertices_.size());
    for (const Member& m : b.members) {
      const auto from = list.vertices().begin() + m.first;
      vertices_.insert(vertices_.end(), from, from + m.count);
      if (b.page < 0) continue;
      // A white member's place is looked up only now, because its batch may have got its page from
      // a later member. With u0 0.25 and du 0.125, a u of 0.5 becomes 0.3125.
      const UiAtlas::Place p = m.white ? atlas->White(b.page) : m.place;
      for (auto v = vertices_.end() - m.count; v != vertices_.end(); ++v) {
        v->u = p.u0 + v->u * p.du;
        v->v = p.v0 + v->v * p.dv;
      }
    }
    commands_.push_back({b.texture, b.page, first, static_cast<int>(vertices_.size()) - first, b.plain});
  }
}

}  // namespace engine
