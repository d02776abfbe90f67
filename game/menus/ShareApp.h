#pragma once
// The share button: the game's store link through the platform's share sheet (on a
// desktop, the clipboard and a short notice).
#include <string>

#include "engine/core/Object.h"

namespace game {

class ShareApp : public engine::Component {
  VORNAL_COMPONENT(ShareApp)
 public:
  // Settings of the build, not of the scene: they come from the build settings.
  std::string subject;
  std::string body;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void shareText();
};

}  // namespace game
