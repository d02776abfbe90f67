/*
 * Collects triangles in drawing order, with commands marking consecutive vertices that share a
 * texture. Quad and Triangle call Use before adding vertices, because a new command takes the
 * current vertex count as its start.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/ui/Texture2D.h"

namespace engine {

void UiDrawList::Use(Texture2D* texture, int count) {
  // Null becomes the white texture here, so untextured draws share commands with explicit white
  // ones.
  if (!texture) texture = Texture2D::White();
  if (commands_.empty() || commands_.back().texture != texture)
    commands_.push_back({texture, static_cast<int>(vertices_.size()), 0});
  commands_.back().count += count;
}

void UiDrawList::Quad(const std::array<Vector2, 4>& p, const Rect& uv, const Color& c, Texture2D* texture) {
  // An invisible quad leaves no empty command behind.
  if (c.a <= 0) return;
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  UiVertex bl{p[0].x, p[0].y, u0, v0, c.r, c.g, c.b, c.a};
  UiVertex tl{p[1].x, p[1].y, u0, v1, c.r, c.g, c.b, c.a};
  UiVertex tr{p[2].x, p[2].y, u1, v1, c.r, c.g, c.b, c.a};
  UiVertex br{p[3].x, p[3].y, u1, v0, c.r, c.g, c.b, c.a};
  Use(texture, 6);
  vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
}

void UiDrawList::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, Texture2D* texture) {
  Use(texture, 3);
  vertices_.insert(vertices_.end(), {a, b, c});
}

void UiDrawList::Clear() {
  vertices_.clear();
  commands_.clear();
}

}  // namespace engine
