#pragma once
// A picture or a plain coloured rectangle, optionally filled in part: horizontally,
// vertically or radially (health bars, loading bars, cooldown dials).
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

class Image : public Graphic {
  VORNAL_COMPONENT(Image)
 public:
  AssetRef sprite{"texture"};  // empty: a plain rectangle in `color`
  // "None", "Horizontal", "Vertical" or "Radial" (360 degrees).
  std::string fillMethod = "None";
  float fillAmount = 1.0f;  // shown clamped to [0, 1]
  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void Describe(Describer& d) override;
  void Draw(UiDrawList& list, float alpha) override;

  // A picture made at run time instead of the sprite file.
  void SetTexture(Texture2D* texture) { texture_ = texture; }
  Texture2D* texture() const;

 private:
  Texture2D* texture_ = nullptr;
};

}  // namespace engine
