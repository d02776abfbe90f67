#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Describe(Describer& d) {
  d.Field("referenceResolution", referenceResolution);
  d.Field("screenMatchMode", screenMatchMode);
  d.Field("matchWidthOrHeight", matchWidthOrHeight);
  d.Field("scaleFactor", scaleFactor);
  d.Field("sortingOrder", sortingOrder);
}

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
  if (screenMatchMode == "ConstantPixelSize" || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  float sx = screenWidth / referenceResolution.x, sy = screenHeight / referenceResolution.y;
  if (screenMatchMode == "Shrink") return std::max(sx, sy);
  if (screenMatchMode == "MatchWidthOrHeight") {
    // Blended in log space, so halving one side and doubling the other cancel out.
    float t = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
  }
  return std::min(sx, sy);
}

void Canvas::Layout(int screenWidth, int screenHeight) {
  scale_ = std::max(ScaleFor(screenWidth, screenHeight), 1e-4f);
  size_ = Vector2(screenWidth / scale_, screenHeight / scale_);
  Transform& t = transform();
  Vector3 centre(screenWidth * 0.5f, screenHeight * 0.5f, 0), scale(scale_, scale_, 1);
  // Setting a transform marks its whole subtree as moved: skip it when a root canvas is in place.
  bool placed = !t.parent() && t.localPosition() == centre && t.localRotation() == Quaternion::identity() &&
                t.localScale() == scale;
  if (!placed) {
    t.SetPosition(centre);
    t.SetRotation(Quaternion::identity());
    t.SetLocalScale(scale);
  }
  auto* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  rt->SetCanvasRect(size_);
  Rect own = rt->rect();
  // Each widget lays itself out inside its parent's rectangle; an object without one
  // passes its parent's on.
  const std::vector<Node>& nodes = Subtree();
  // Nothing below moved, changed shape or had its layout fields written, and the canvas has
  // the same rectangle: every widget still stands where the last pass put it.
  const Passed now{own, t.shapeStamp(), t.movedStamp()};
  if (passed_ && *passed_ == now) return;
  // The same widgets as the last pass: a subtree where nothing moved or was written, whose
  // parent's rectangle came out as before, stands as that pass left it.
  const bool sameTree = passed_ && passed_->shape == now.shape && moved_.size() == nodes.size();
  const bool ownChanged = !passed_ || std::memcmp(&own, &passed_->own, sizeof own) != 0;
  auto differ = [](const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof a) != 0; };
  rects_.resize(nodes.size());
  rectChanged_.assign(nodes.size(), 1);
  for (std::size_t i = 0; i < nodes.size();) {
    const Node& n = nodes[i];
    const bool parentChanged = n.parent < 0 ? ownChanged : rectChanged_[n.parent] != 0;
    if (sameTree && !parentChanged && n.transform->movedStamp() == moved_[i]) {
      std::fill(rectChanged_.begin() + static_cast<std::ptrdiff_t>(i), rectChanged_.begin() + n.end, 0);
      i = static_cast<std::size_t>(n.end);
      continue;
    }
    const Rect& parentRect = n.parent < 0 ? own : rects_[n.parent];
    const Rect before = rects_[i];
    if (n.rect) {
      if (!n.rect->LaidOutFor(parentRect)) n.rect->Layout(parentRect);
      rects_[i] = n.rect->rect();
    } else {
      rects_[i] = parentRect;
    }
    rectChanged_[i] = !sameTree || differ(before, rects_[i]);
    ++i;
  }
  // Taken after the pass: what it moved and wrote itself is laid out already.
  moved_.resize(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) moved_[i] = nodes[i].transform->movedStamp();
  passed_ = Passed{own, t.shapeStamp(), t.movedStamp()};
}

const std::vector<Canvas::Node>& Canvas::Subtree() {
  const Transform& t = transform();
  if (nodesStamp_ == t.shapeStamp()) return nodes_;
  nodes_.clear();
  drawn_.clear();
  auto add = [this](auto& self, Transform* child, int parent) -> void {
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back({child, child->gameObject().GetComponent<RectTransform>(), parent, 0});
    if (std::vector<Graphic*> graphics = child->gameObject().GetComponents<Graphic>(); !graphics.empty())
      drawn_.push_back({index, std::move(graphics)});
    for (Transform* c : child->children()) self(self, c, index);
    nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
  };
  for (Transform* c : t.children()) add(add, c, -1);
  nodesStamp_ = t.shapeStamp();
  return nodes_;
}

}  // namespace engine
