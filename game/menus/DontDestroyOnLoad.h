#pragma once
// Keeps its object through scene changes; a copy that a reloaded scene brings in
// removes itself. One flag for the whole run, so only one object may carry it.
#include "engine/core/Object.h"

namespace game {

class DontDestroyOnLoad : public engine::Component {
  VORNAL_COMPONENT(DontDestroyOnLoad)
 public:
  static bool created;

  void Awake() override;
};

}  // namespace game
