/*
 * Runs the consent flow over one State object: RequestInfoUpdate settles the region, LoadForm
 * hands out a Form, Form::Show marks it as showing and has the panel made, and AnswerForm records
 * the choice, stores it and releases the waiting callback. Open comes first if the answer is to be
 * read from and written to disk. Results and failures reach callers through the main thread's
 * queue, not from inside the call.
 */
#include "engine/services/Consent.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/ConsentPanel.h"

namespace engine::Consent {
namespace {

namespace fs = std::filesystem;

struct State {
  fs::path file;
  bool regionEea = false;
  bool updated = false;
  bool inEea = false;
  Answer answer = Answer::NotAsked;
  bool showing = false;
  Done dismissed;
  std::string updateError, loadError, showError;
};

State& S() {
  static State s;
  return s;
}

void Post(Done done, std::optional<std::string> error) {
  MainThread::Post([done = std::move(done), error = std::move(error)] {
    if (done) done(error);
  });
}

// Errors are one-shot: the swap leaves the stored string empty, so the next call does its real
// work. An empty string means no error is waiting.
std::optional<std::string> TakeError(std::string& e) {
  if (e.empty()) return std::nullopt;
  std::string out;
  out.swap(e);
  return out;
}

void Store(Answer a) {
  State& s = S();
  if (s.file.empty()) return;
  std::ofstream out(s.file, std::ios::trunc);
  out << nlohmann::json{{"answer", AnswerName(a)}}.dump() << "\n";
  if (!out.flush()) Log::Warnf("consent: {}: cannot be written; the answer holds for this run only", s.file.string());
}

}  // namespace

std::string DebugSettings::Describe() const {
  const char* g = geography == DebugGeography::EEA      ? "EEA"
                  : geography == DebugGeography::NotEEA ? "not EEA"
                                                        : "off";
  return fmt::format("debug geography {}, {} test device(s)", g, testDeviceHashedIds.size());
}

std::string_view AnswerName(Answer a) {
  switch (a) {
    case Answer::Granted:
      return "granted";
    case Answer::Denied:
      return "denied";
    default:
      return "not asked";
  }
}

void RequestInfoUpdate(const RequestParameters& parameters, Done done) {
  State& s = S();
  // A reported error leaves updated and inEea as an earlier update left them.
  if (auto error = TakeError(s.updateError)) return Post(std::move(done), error);
  switch (parameters.debug.geography) {
    case DebugGeography::EEA:
      s.inEea = true;
      break;
    case DebugGeography::NotEEA:
      s.inEea = false;
      break;
    default:
      s.inEea = s.regionEea;
  }
  s.updated = true;
  Post(std::move(done), std::nullopt);
}

bool IsConsentFormAvailable() { return S().updated; }

// An answer outranks the region, and a denial counts as one: Denied gives Obtained, as Granted
// does. Before an update even a stored answer reads Unknown.
Status GetConsentStatus() {
  State& s = S();
  if (!s.updated) return Status::Unknown;
  if (s.answer != Answer::NotAsked) return Status::Obtained;
  return s.inEea ? Status::Required : Status::NotRequired;
}

void Form::Show(Done dismissed) {
  State& s = S();
  // Each refusal returns before used_ is set, so a form turned away because another is showing can
  // be shown later.
  if (auto error = TakeError(s.showError)) return Post(std::move(dismissed), error);
  if (used_) return Post(std::move(dismissed), "this consent form was shown already; load a new one");
  if (s.showing) return Post(std::move(dismissed), "another consent form is showing");
  used_ = true;
  // Set before Ensure, because a newly built panel reads FormShowing to decide whether it starts
  // visible.
  s.showing = true;
  s.dismissed = std::move(dismissed);
  ConsentPanel::Ensure();
}

void LoadForm(std::function<void(std::shared_ptr<Form>, std::optional<std::string>)> done) {
  State& s = S();
  std::optional<std::string> error = TakeError(s.loadError);
  if (!error && !s.updated) error = "consent information has not been updated";
  std::shared_ptr<Form> form = error ? nullptr : std::make_shared<Form>();
  MainThread::Post([done = std::move(done), form, error] {
    if (done) done(form, error);
  });
}

void SetRegionEea(bool inEea) { S().regionEea = inEea; }

void Open(const fs::path& dataDir) {
  State& s = S();
  s.file = dataDir / "consent.json";
  s.answer = Answer::NotAsked;
  std::ifstream in(s.file);
  if (!in) return;
  // With exceptions off, damaged JSON gives a discarded value that is no object, so text ends up
  // empty and lands in the warning below.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  std::string text = doc.is_object() && doc.contains("answer") && doc["answer"].is_string() ? doc["answer"].get<std::string>() : "";
  if (text == "granted")
    s.answer = Answer::Granted;
  else if (text == "denied")
    s.answer = Answer::Denied;
  else if (text != "not asked")
    Log::Warnf("consent: {}: not a stored answer; the form will ask again", s.file.string());
}

Answer StoredAnswer() { return S().answer; }

bool FormShowing() { return S().showing; }

void AnswerForm(bool granted) {
  State& s = S();
  // One answer per showing: a second click finds showing false and changes nothing.
  if (!s.showing) return;
  s.showing = false;
  s.answer = granted ? Answer::Granted : Answer::Denied;
  Store(s.answer);
  Log::Infof("consent: the player's answer is {}", AnswerName(s.answer));
  Post(std::move(s.dismissed), std::nullopt);
  // A moved-from std::function has an unspecified value, so it is emptied here.
  s.dismissed = nullptr;
}

void SetErrorsForTests(std::string update, std::string load, std::string show) {
  State& s = S();
  s.updateError = std::move(update);
  s.loadError = std::move(load);
  s.showError = std::move(show);
}

void ResetForTests() {
  S() = State{};
}

}  // namespace engine::Consent
