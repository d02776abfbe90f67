/*
 * Reads a tuning file for each jet when the component starts and shows one jet's figures on a
 * card. Start parses the files into read_, which keeps the order of the tuning list. Update then
 * polls the selection panel for the jet on show and whether it is owned, and calls ShowJet when
 * either has changed. Fractions and Texts return their rows in the same fixed order, so the
 * entries of bars and values must be set in that order too.
 */
#include "game/menus/JetStatistics.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/DamageManager.h"
#include "game/combat/WeaponLauncher.h"
#include "game/flight/FlightSystem.h"
#include "game/menus/JetSelection.h"

namespace game {

namespace {

using nlohmann::json;

// Returns the first component of that type, or null when there is no array or no match. The
// pointer leads into the parsed document and is valid only while that document lives.
const json* ComponentOf(const json& object, std::string_view type) {
  if (auto cs = object.find("components"); cs != object.end() && cs->is_array())
    for (const json& c : *cs)
      if (c.value("type", "") == type) return &c;
  return nullptr;
}

// A missing component, a missing field or a value that is not a number all give the fallback,
// which also fixes T. An int field written as 2.7 is read as 2.
template <class T>
T FieldOr(const json* component, const char* name, T fallback) {
  if (!component) return fallback;
  auto fields = component->find("fields");
  if (fields == component->end() || !fields->is_object()) return fallback;
  auto f = fields->find(name);
  return f != fields->end() && f->is_number() ? f->get<T>() : fallback;
}

bool FlagOf(const json* component, const char* name) {
  if (!component) return false;
  auto fields = component->find("fields");
  if (fields == component->end() || !fields->is_object()) return false;
  auto f = fields->find(name);
  return f != fields->end() && f->is_boolean() && f->get<bool>();
}

// The launchers anywhere under the jet, in file order.
void CollectLaunchers(const json& object, std::vector<const json*>& out) {
  // The object's own launcher goes in before those of its children, which decides the launcher
  // that Parse meets first.
  if (const json* l = ComponentOf(object, "WeaponLauncher")) out.push_back(l);
  if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
    for (const json& child : *ch) CollectLaunchers(child, out);
}

std::string OneDecimal(float v) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << v;
  return s.str();
}

}  // namespace

void JetStatistics::Describe(engine::Describer& d) {
  d.Field("selection", selection);
  d.Field("tuning", tuning, "data");
  d.Field("names", names);
  d.Field("roles", roles);
  d.Field("nameText", nameText);
  d.Field("roleText", roleText);
  d.Field("bars", bars);
  d.Field("values", values);
  d.Field("owned", owned);
  d.Field("priceIcon", priceIcon);
  d.Field("position", position);
}

std::optional<JetTuning> JetStatistics::Parse(const std::string& text, std::string& problem) {
  // With exceptions turned off, malformed text comes back as a discarded value, so a bad file
  // becomes a problem text instead of a throw.
  json file = json::parse(text, nullptr, false);
  if (file.is_discarded()) {
    problem = "not JSON";
    return std::nullopt;
  }
  auto objects = file.find("objects");
  if (objects == file.end() || !objects->is_array() || objects->empty() || !(*objects)[0].is_object()) {
    problem = "no jet object";
    return std::nullopt;
  }
  // The first object is taken as the jet; further objects in the file are ignored.
  const json& jet = (*objects)[0];
  const json* flight = ComponentOf(jet, "FlightSystem");
  // FlightSystem is the one component a jet must have. Without a DamageManager or launchers the
  // card still fills, from default HP and zeros.
  if (!flight) {
    problem = "no FlightSystem on " + jet.value("name", std::string("the first object"));
    return std::nullopt;
  }
  // These instances exist to supply default values, so a field absent from the file shows what the
  // component itself would start with.
  const FlightSystem flightDefaults;
  const DamageManager damageDefaults;
  const WeaponLauncher launcherDefaults;
  JetTuning t;
  t.hp = FieldOr(ComponentOf(jet, "DamageManager"), "HP", damageDefaults.HP);
  float speed = FieldOr(flight, "Speed", flightDefaults.Speed);
  // The jet flies at Speed plus a bonus that rests at Speed and boosts towards SpeedMax.
  t.cruiseSpeed = speed * 2;
  // With Speed 50 and SpeedMax 100, cruise is 100 and top speed is 150.
  t.topSpeed = speed + FieldOr(flight, "SpeedMax", flightDefaults.SpeedMax);
  t.pitchRate = FieldOr(flight, "SpeedPitch", flightDefaults.SpeedPitch);
  t.rollRate = FieldOr(flight, "SpeedRoll", flightDefaults.SpeedRoll);
  std::vector<const json*> launchers;
  CollectLaunchers(jet, launchers);
  for (const json* l : launchers) {
    // The first minigun with a nonzero interval sets the gun row, and the first seeker with a
    // nonzero lock time sets the missile row. Later launchers of the same kind are not added up.
    if (FlagOf(l, "Minigun") && t.gunInterval == 0) {
      t.gunInterval = FieldOr(l, "FireRate", launcherDefaults.FireRate);
      t.gunMagazine = FieldOr(l, "Ammo", launcherDefaults.Ammo);
    } else if (FlagOf(l, "Seeker") && t.lockTime == 0) {
      // Counts loaded and spare missiles together: Ammo 2 and AmmoMax 6 show as 8.
      t.missiles = FieldOr(l, "Ammo", launcherDefaults.Ammo) + FieldOr(l, "AmmoMax", launcherDefaults.AmmoMax);
      t.lockTime = FieldOr(l, "TimeToLock", launcherDefaults.TimeToLock);
    }
  }
  return t;
}

std::vector<float> JetStatistics::Fractions(const JetTuning& jet, const std::vector<JetTuning>& all) {
  auto agility = [](const JetTuning& t) { return t.pitchRate + t.rollRate; };
  // A shorter interval must give a longer bar, so the rate is compared: 0.1 s counts as 10 rounds
  // per second. A zero interval means no gun was read and avoids the division.
  auto gun = [](const JetTuning& t) { return t.gunInterval > 0 ? 1.0f / t.gunInterval : 0.0f; };
  auto of = [&](auto stat) {
    // Starting from zero gives an empty bar, not a division by zero, when no jet has the
    // statistic. An hp of 150 against a best of 200 fills 0.75. The result stays within 1 as long
    // as the jet is itself in the list.
    float best = 0;
    for (const JetTuning& t : all) best = std::max(best, static_cast<float>(stat(t)));
    return best > 0 ? static_cast<float>(stat(jet)) / best : 0.0f;
  };
  return {of([](const JetTuning& t) { return t.hp; }), of([](const JetTuning& t) { return t.topSpeed; }), of(agility),
          of(gun), of([](const JetTuning& t) { return t.missiles; })};
}

std::vector<std::string> JetStatistics::Texts(const JetTuning& jet) {
  constexpr float kmh = 3.6f;
  // Adding 0.5 before the cast rounds to nearest: an interval of 0.09 s is 666.7 rounds per minute
  // and shows 667. The speed row rounds the same way, taking a unit as a metre.
  int rpm = jet.gunInterval > 0 ? static_cast<int>(60.0f / jet.gunInterval + 0.5f) : 0;
  return {std::to_string(jet.hp) + " HP",
          std::to_string(static_cast<int>(jet.topSpeed * kmh + 0.5f)) + " km/h",
          "roll " + OneDecimal(jet.rollRate) + "  pitch " + OneDecimal(jet.pitchRate),
          std::to_string(rpm) + " rpm  x" + std::to_string(jet.gunMagazine),
          std::to_string(jet.missiles) + "  lock " + OneDecimal(jet.lockTime) + " s"};
}

void JetStatistics::Start() {
  read_.clear();
  for (const engine::AssetRef& file : tuning) {
    std::ifstream in(engine::Content::Resolve(file.path));
    std::stringstream text;
    text << in.rdbuf();
    std::string problem = in ? "" : "cannot be read";
    std::optional<JetTuning> t = problem.empty() ? Parse(text.str(), problem) : std::nullopt;
    if (!t) engine::Log::Warnf("{}: JetStatistics: {}: {}; its statistics show empty", gameObject().Path(), file.path, problem);
    // A failed file still adds an entry, with zeros, so that later jets keep their index in read_.
    read_.push_back(t.value_or(JetTuning{}));
  }
}

void JetStatistics::Update() {
  int jet = selection ? selection->shownJet() : 0;
  bool have = JetSelection::Owned(jet);
  // shown_ starts at -1, so the first update draws the card. Ownership is compared as well, so
  // buying the jet on show swaps the price icon for the owned mark without browsing away.
  if (jet == shown_ && have == shownOwned_) return;
  shownOwned_ = have;
  if (owned) owned->SetActive(have);
  if (priceIcon) priceIcon->SetActive(!have);
  ShowJet(jet);
}

void JetStatistics::ShowJet(int jet) {
  shown_ = jet;
  // Each list is checked on its own, so a short list of names or roles leaves that text unchanged
  // and does not stop the rest.
  auto at = [&](const auto& list) { return jet >= 0 && static_cast<std::size_t>(jet) < list.size(); };
  if (nameText && at(names)) nameText->text = names[jet];
  if (roleText && at(roles)) roleText->text = roles[jet];
  if (position) position->text = std::to_string(jet + 1) + " / " + std::to_string(tuning.size());
  if (!at(read_)) return;
  // Bars are scaled against all the jets read, so changing one jet's file can move the bars of the
  // others.
  std::vector<float> fractions = Fractions(read_[jet], read_);
  std::vector<std::string> texts = Texts(read_[jet]);
  for (std::size_t i = 0; i < bars.size() && i < fractions.size(); ++i)
    if (bars[i]) bars[i]->SetFillAmount(fractions[i]);
  for (std::size_t i = 0; i < values.size() && i < texts.size(); ++i)
    if (values[i]) values[i]->text = texts[i];
}

}  // namespace game
