#pragma once
// Keyboard and gamepad through a menu's buttons: the arrows (or stick, or d-pad) move
// a highlight to the nearest widget that way in the top panel, Enter (Space, pad A)
// presses it, left and right move a slider, and Esc (pad B) presses the panel's
// back button. Mouse and touch work as ever; using them hides the highlight.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Button;
class RectTransform;
class Selectable;
}  // namespace engine

namespace game {

class MenuNavigator : public engine::Component {
  VORNAL_COMPONENT(MenuNavigator)
 public:
  // Later ones lie on top: the last active one takes the keys.
  std::vector<engine::Ref<engine::GameObject>> panels;
  // One per panel (an empty entry for none): what Esc presses there.
  std::vector<engine::Ref<engine::Button>> backButtons;
  // One per panel (an empty entry for the topmost, then leftmost widget): chosen when
  // the panel comes up, so Enter at once does the panel's main thing.
  std::vector<engine::Ref<engine::Selectable>> defaultWidgets;
  engine::Ref<engine::RectTransform> highlight;  // a frame laid over the chosen widget
  float padding = 10.0f;                         // canvas units around it

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  engine::Selectable* selected() const { return selected_.get(); }
  // The interactable widgets of the top panel, in hierarchy order.
  std::vector<engine::Selectable*> Candidates() const;

 private:
  engine::GameObject* TopPanel(int* index = nullptr) const;
  engine::Vector2 ReadDirection();
  void Move(engine::Vector2 direction);
  void Confirm();
  void Back(int panelIndex);
  engine::Selectable* Default(int panelIndex, const std::vector<engine::Selectable*>& all) const;

  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::Selectable> selected_;
  bool showing_ = false;  // keys or pad in use
  engine::Vector2 heldDirection_;
  double repeatAt_ = 0;
};

}  // namespace game
