#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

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
  // Children lay themselves out depth-first inside their parent's rectangle.
  // Kept between layouts: two a frame for each canvas, and the walk never re-enters.
  static std::vector<std::pair<Transform*, Rect>> stack;
  stack.clear();
  for (Transform* c : t.children()) stack.push_back({c, own});
  while (!stack.empty()) {
    auto [child, parentRect] = stack.back();
    stack.pop_back();
    Rect r = parentRect;
    if (auto* crt = child->gameObject().GetComponent<RectTransform>()) {
      crt->Layout(parentRect);
      r = crt->rect();
    }
    for (Transform* c : child->children()) stack.push_back({c, r});
  }
}

}  // namespace engine
