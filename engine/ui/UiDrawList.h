#pragma once
// What the widgets and the GUI pass draw in one frame: textured, coloured triangles
// in screen pixels (origin bottom-left), in drawing order.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;

struct UiVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
};

class UiDrawList {
 public:
  struct Command {
    Texture2D* texture;
    int first, count;  // vertices
  };

  // Corners bottom-left, top-left, top-right, bottom-right; uv as a rectangle (x, y, w, h).
  void Quad(const std::array<Vector2, 4>& corners, const Rect& uv, const Color& c, Texture2D* texture);
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, Texture2D* texture);
  void Clear();

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<Command>& commands() const { return commands_; }

 private:
  void Use(Texture2D* texture, int count);
  std::vector<UiVertex> vertices_;
  std::vector<Command> commands_;
};

}  // namespace engine
