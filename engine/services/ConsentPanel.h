#pragma once
// The consent form on screen: a dimmed screen with the question and two answers,
// drawn over everything from one object that outlives scene changes.
#include "engine/core/Object.h"

namespace engine {

class ConsentPanel : public Component {
  VORNAL_COMPONENT(ConsentPanel)
 public:
  void OnGUI() override;
  static void Ensure();

 private:
  static bool AnswerButton(const Rect& r, const char* caption, const Color& fill, float unit);
};

}  // namespace engine
