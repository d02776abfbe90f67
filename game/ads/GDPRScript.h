#pragma once
// Asks the player for advertising consent through the consent form when their region
// requires it, and keeps a fresh form loaded after each answer. Debug builds set the
// EEA as the debug geography and name the test device from the service settings.
#include <memory>

#include "engine/core/Object.h"
#include "engine/services/Consent.h"

namespace game {

class GDPRScript : public engine::Component {
  VORNAL_COMPONENT(GDPRScript)
 public:
  std::shared_ptr<engine::Consent::Form> _consentForm;

  void Start() override;
  void LoadConsentForm();

  // What this build asks for: debug settings only in debug builds.
  static engine::Consent::RequestParameters RequestParameters();
};

}  // namespace game
