#pragma once
// A text label in its rectangle: font, size, colour, alignment and wrapping.
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  VORNAL_COMPONENT(Text)
 public:
  std::string text;
  AssetRef font{"font"};  // empty: DejaVu Sans
  int fontSize = 14;      // canvas units
  std::string fontStyle = "Normal";  // "Normal" or "Bold"
  // "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
  // "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight".
  std::string alignment = "UpperLeft";
  bool wrap = true;  // break lines at the rectangle's width
  float lineSpacing = 1.0f;

  Text() { raycastTarget = false; }
  void Describe(Describer& d) override;
  void Draw(UiDrawList& list, float alpha) override;
  void SetText(std::string t) { text = std::move(t); }

 private:
  // The last layout, kept while nothing that shapes it changes.
  struct Laid {
    std::string text;
    Font* font = nullptr;
    int pixels = 0;
    Vector2 box;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 0;
    bool operator==(const Laid&) const = default;
  };
  Laid laid_;
  TextLayout layout_;
};

}  // namespace engine
