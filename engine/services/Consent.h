#pragma once
// The desktop stand-in for the advertising SDK's consent API: an information update
// with request parameters, form availability, the consent status, and a form that is
// loaded and shown (drawn by ConsentPanel). Whether consent is required depends on the
// region (--consent-region, else not the EEA), or on a debug geography that debug
// builds may set. The player's answer is kept in DATA_DIR/consent.json; the advert
// networks are told that answer, and "not asked yet" until the form has been answered.
// Every callback runs on the main thread's queue.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Consent {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct DebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
  // For the log: the geography and how many test devices, never their identifiers.
  std::string Describe() const;
};

struct RequestParameters {
  bool tagForUnderAgeOfConsent = false;
  DebugSettings debug;
};

enum class Status { Unknown, NotRequired, Required, Obtained };
enum class Answer { NotAsked, Granted, Denied };
std::string_view AnswerName(Answer a);  // "not asked", "granted", "denied"

using Done = std::function<void(std::optional<std::string> error)>;

void RequestInfoUpdate(const RequestParameters& parameters, Done done);
bool IsConsentFormAvailable();
Status GetConsentStatus();

class Form {
 public:
  // Shows the form; `dismissed` runs once the player has answered. A form shows once.
  void Show(Done dismissed);

 private:
  bool used_ = false;
};

void LoadForm(std::function<void(std::shared_ptr<Form> form, std::optional<std::string> error)> done);

// The device's region: true for the European Economic Area.
void SetRegionEea(bool inEea);
// Reads the stored answer from DIR/consent.json (a damaged file reads "not asked").
void Open(const std::filesystem::path& dataDir);
// What the advert networks are to be told.
Answer StoredAnswer();

// The form on screen, and the player's answer to it (the panel's buttons, tests).
bool FormShowing();
void AnswerForm(bool granted);

// Errors the next update, load or show reports instead of its work (tests).
void SetErrorsForTests(std::string update, std::string load, std::string show);
void ResetForTests();

}  // namespace engine::Consent
