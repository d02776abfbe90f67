/*
 * Reads skies from JSON and shares them as const objects. Load looks in its cache first, then
 * parses the file and passes the result to FromJson, which checks each field and stops at the
 * first bad one. A sky enters the cache only once it is complete, so a failed load is tried again
 * at the next call.
 */
#include "engine/render/SkyMaterial.h"

#include "engine/core/Content.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

namespace engine {
namespace {

// Numbers are taken as they are, with no clamping or scaling. A bad third entry leaves the first
// two already written, which is harmless because FromJson then drops the whole sky.
bool ReadColor(const nlohmann::json& v, glm::vec3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

}  // namespace

std::shared_ptr<const SkyMaterial> SkyMaterial::FromJson(const nlohmann::json& j, std::string_view where, std::string& error) {
  auto sky = std::make_shared<SkyMaterial>();
  if (!j.is_object()) {
    error = fmt::format("{}: a sky is an object", where);
    return nullptr;
  }
  // The tables point into the sky being filled, so a key missing from the JSON leaves that field's
  // default.
  const std::map<std::string, glm::vec3*> colors = {{"TopColor", &sky->topColor}, {"HorizonColor", &sky->horizonColor},
                                                    {"BottomColor", &sky->bottomColor}, {"FogColor", &sky->fogColor},
                                                    {"SunColor", &sky->sunColor}};
  const std::map<std::string, float*> numbers = {{"SunSize", &sky->sunSize}, {"Gradient", &sky->gradient}, {"Ambient", &sky->ambient}};
  for (const auto& [key, value] : j.items()) {
    if (key == "Name" && value.is_string()) {
      sky->name = value.get<std::string>();
    } else if (auto c = colors.find(key); c != colors.end()) {
      if (!ReadColor(value, *c->second)) {
        error = fmt::format("{}: {}: expected a colour [r, g, b]", where, key);
        return nullptr;
      }
    } else if (auto n = numbers.find(key); n != numbers.end()) {
      if (!value.is_number()) {
        error = fmt::format("{}: {}: expected a number", where, key);
        return nullptr;
      }
      *n->second = value.get<float>();
    } else {
      error = fmt::format("{}: unknown field {}", where, key);
      return nullptr;
    }
  }
  return sky;
}

std::shared_ptr<const SkyMaterial> SkyMaterial::Load(std::string_view name, std::string& error) {
  static std::map<std::string, std::shared_ptr<const SkyMaterial>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::filesystem::path file = Content::Resolve(std::string(name));
  std::ifstream in(file);
  if (!in) {
    error = fmt::format("no file content/{}", name);
    return nullptr;
  }
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = fmt::format("{}: not valid JSON", file.string());
    return nullptr;
  }
  auto sky = FromJson(j, file.string(), error);
  if (!sky) return nullptr;
  // FromJson made the object non-const, so casting const away is legal, and nobody else holds it
  // yet. An unnamed skies/Day.json becomes "Day".
  if (sky->name.empty()) std::const_pointer_cast<SkyMaterial>(sky)->name = file.stem().string();
  cache.emplace(std::string(name), sky);
  return sky;
}

}  // namespace engine
