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
  // Picture pixels kept unstretched at the left, bottom, right and top edges (rounded
  // corners of panels and buttons); empty: the whole picture stretches.
  std::vector<float> border;
  float pixelsPerUnit = 1.0f;  // picture pixels per canvas unit for the border

  void Describe(Describer& d) override;
  void Draw(UiDrawList& list, float alpha) override;
  void SetFillAmount(float amount) { fillAmount = amount; }

  // A picture made at run time instead of the sprite file.
  void SetTexture(Texture2D* texture) { texture_ = texture; }
  Texture2D* texture() const;

 private:
  void DrawSliced(UiDrawList& list, const Rect& r, const Color& c, Texture2D* tex);
  Texture2D* texture_ = nullptr;
};

}  // namespace engine
