#pragma once
// Looks of what the GUI pass draws. The current skin is reset to the default one
// before each component's OnGUI; changes to the default skin's styles last.
#include "engine/ui/GUI.h"

namespace engine {

class GUISkin : public Component {
  VORNAL_COMPONENT(GUISkin)
 public:
  AssetRef font{"font"};
  int fontSize = 13;
  Color textColor = Color::white();
  std::string alignment = "UpperLeft";
  bool bold = false;

  GUIStyle label;  // built from the fields when the skin comes alive

  void Describe(Describer& d) override;
  void Awake() override;
  void BuildStyles();
};

}  // namespace engine
