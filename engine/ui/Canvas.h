#pragma once
// The root of a screen-space widget tree. Widgets are laid out in the canvas's own
// units, which the canvas scales to the screen from a reference resolution, so the
// same panels fit portrait and landscape phones and desktop windows.
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Component {
  VORNAL_COMPONENT(Canvas)
 public:
  Vector2 referenceResolution{1280, 720};
  // "Expand": the whole reference area stays on screen (the default);
  // "Shrink": the reference area covers the screen;
  // "MatchWidthOrHeight": blends by matchWidthOrHeight (0 width, 1 height);
  // "ConstantPixelSize": one unit is one pixel times scaleFactor.
  std::string screenMatchMode = "Expand";
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // for ConstantPixelSize
  int sortingOrder = 0;      // higher draws on top and takes clicks first
  // Canvases sorted this high or higher draw over the GUI pass too (pause and end
  // panels over a crosshair drawn in OnGUI).
  static constexpr int kOverGuiPass = 10;

  void Describe(Describer& d) override;

  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFor(int screenWidth, int screenHeight) const;
  // Places the canvas over the whole screen and lays out every widget under it.
  void Layout(int screenWidth, int screenHeight);
  // The canvas's size in its own units, as of the last layout.
  Vector2 size() const { return size_; }
  float scale() const { return scale_; }

  // An object under the canvas, parents before children, siblings in order.
  struct Node {
    Transform* transform;
    RectTransform* rect;  // null on an object without one
    int parent;           // index of the parent's node, -1 under the canvas itself
    int end;              // one past the last node of its subtree
  };
  // Every object under the canvas, hidden ones too; gathered again only when the
  // hierarchy or the components below it change.
  const std::vector<Node>& Subtree();
  // The nodes whose objects carry graphics, in order, each with its graphics in
  // component order.
  struct Drawn {
    int node;
    std::vector<Graphic*> graphics;
  };
  const std::vector<Drawn>& NodesWithGraphics() {
    Subtree();
    return drawn_;
  }

 private:
  Vector2 size_{1280, 720};
  float scale_ = 1.0f;
  std::vector<Node> nodes_;
  std::vector<Drawn> drawn_;
  std::vector<Rect> rects_;  // each node's layout rectangle, as of the last pass
  // What the last pass saw: the canvas's rectangle and the stamps of what lies below it.
  struct Passed {
    Rect own;
    std::uint64_t shape = 0, moved = 0;
    bool operator==(const Passed& o) const {  // the rectangle bit for bit, as the widgets compare it
      return std::memcmp(&own, &o.own, sizeof own) == 0 && shape == o.shape && moved == o.moved;
    }
  };
  std::optional<Passed> passed_;
  std::vector<std::uint64_t> moved_;  // each node's moved stamp after the last pass
  std::vector<char> rectChanged_;     // scratch: the node's rectangle came out otherwise this pass
  std::uint64_t nodesStamp_ = ~std::uint64_t{0};
};

}  // namespace engine
