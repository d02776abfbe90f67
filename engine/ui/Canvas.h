#pragma once
// The root of a screen-space widget tree. Widgets are laid out in the canvas's own
// units, which the canvas scales to the screen from a reference resolution, so the
// same panels fit portrait and landscape phones and desktop windows.
#include "engine/core/Object.h"

namespace engine {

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

 private:
  Vector2 size_{1280, 720};
  float scale_ = 1.0f;
};

}  // namespace engine
