/*
 * Runs the consent flow as a chain of callbacks: Start requests an update, then LoadConsentForm
 * loads a form if one is available and shows it only while consent is Required. A form that closes
 * without error leads to another load, so the chain ends at an error or once the status has
 * changed.
 */
#include "game/ads/GDPRScript.h"

#include "engine/core/Log.h"
#include "game/ads/ServiceSettings.h"

namespace game {

engine::Consent::RequestParameters GDPRScript::RequestParameters() {
  engine::Consent::RequestParameters p;
  p.tagForUnderAgeOfConsent = false;
#ifndef NDEBUG
  p.debug.geography = engine::Consent::DebugGeography::EEA;
  // An empty id is skipped, so no blank entry reaches the list.
  if (const std::string& id = ServiceSettings::Get().consentTestDeviceId; !id.empty())
    p.debug.testDeviceHashedIds.push_back(id);
#endif
  return p;
}

void GDPRScript::Start() {
  engine::Consent::RequestParameters request = RequestParameters();
  // The debug settings' own text would carry the device's identifier: say what they are instead.
  engine::Log::Info("ccc " + request.debug.Describe());
  // The answer may come after the component has gone, so the callback tests this reference before
  // using it.
  engine::Ref<GDPRScript> self = this;
  engine::Consent::RequestInfoUpdate(request, [self](std::optional<std::string> error) {
    if (error) {
      engine::Log::Error("consent: " + *error);
      return;
    }
    if (self && engine::Consent::IsConsentFormAvailable()) self->LoadConsentForm();
  });
}

void GDPRScript::LoadConsentForm() {
  engine::Ref<GDPRScript> self = this;
  engine::Consent::LoadForm([self](std::shared_ptr<engine::Consent::Form> form, std::optional<std::string> error) {
    if (error) {
      engine::Log::Error("consent: " + *error);
      return;
    }
    if (!self) return;
    // Stored before the status check, so the form is kept even when it need not be shown.
    self->_consentForm = form;
    if (engine::Consent::GetConsentStatus() != engine::Consent::Status::Required) return;
    form->Show([self](std::optional<std::string> error) {
      if (error) {
        engine::Log::Error("consent: " + *error);
        return;
      }
      // A fresh form is ready for the next time.
      if (self) self->LoadConsentForm();
    });
  });
}

}  // namespace game
