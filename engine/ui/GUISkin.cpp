/*
 * Copies the skin's plain fields into the label style used for GUI text; a field changed later has
 * no effect on it until BuildStyles runs again.
 */
#include "engine/ui/GUISkin.h"

namespace engine {

void GUISkin::Describe(Describer& d) {
  d.Field("font", font);
  d.Field("fontSize", fontSize);
  d.Field("textColor", textColor);
  d.Field("alignment", alignment);
  d.Field("bold", bold);
}

void GUISkin::Awake() { BuildStyles(); }

void GUISkin::BuildStyles() {
  label.font = font;
  label.fontSize = fontSize;
  label.textColor = textColor;
  label.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  ParseTextAnchor(alignment, label.alignment);
}

}  // namespace engine
