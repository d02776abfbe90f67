#pragma once
// The consent form on screen: a canvas above everything, the GUI pass included, whose
// dimmed backdrop takes every click while the form waits, with the question and two
// equal answers. One object, made when a form first shows, outlives scene changes.
#include "engine/core/Object.h"

namespace engine {

class ConsentPanel : public Component {
  VORNAL_COMPONENT(ConsentPanel)
 public:
  static constexpr int kSortingOrder = 1000;

  void Update() override;
  static void Ensure();

 private:
  void Build();
  Ref<GameObject> form_;
};

}  // namespace engine
