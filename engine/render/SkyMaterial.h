#pragma once
// A sky: a gradient from the horizon to the top, a sun disc and the colour of the haze
// that far things fade into. Authored as JSON files, e.g. content/skies/Day.json.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SkyMaterial {
  std::string name;
  glm::vec3 topColor{0.25f, 0.45f, 0.80f};
  glm::vec3 horizonColor{0.70f, 0.80f, 0.90f};
  glm::vec3 bottomColor{0.45f, 0.50f, 0.55f};  // below the horizon
  glm::vec3 fogColor{0.72f, 0.80f, 0.88f};
  glm::vec3 sunColor{1.0f, 0.95f, 0.85f};      // the disc and the haze around it
  float sunSize = 1.6f;                         // disc diameter, degrees
  float gradient = 0.6f;                        // below 1 the top colour comes in fast
  float ambient = 1.0f;                         // how much sky light reaches shadowed sides

  // Unknown fields and wrong types are reported as "<where>: <field>: reason".
  static std::shared_ptr<const SkyMaterial> FromJson(const nlohmann::json& j, std::string_view where, std::string& error);
  // From a file under content/ ("skies/Day.json"), loaded once.
  static std::shared_ptr<const SkyMaterial> Load(std::string_view name, std::string& error);
};

}  // namespace engine
