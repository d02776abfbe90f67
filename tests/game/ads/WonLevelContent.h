#pragma once
// A copy of the content for whole runs of the built game: the combat scene carries the
// services root as Boot holds it, and its first level is won at once (two ground
// targets with a player's round already on its way into each).
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace wonlevel {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline void Edit(const fs::path& file, const std::function<void(json&)>& change) {
  json doc = json::parse(std::ifstream(file));
  change(doc);
  std::ofstream(file) << doc.dump(1);
}

// Copies the content under dir/content and edits it there.
inline void Prepare(const fs::path& dir) {
  fs::copy(VORNAL_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
  Edit(dir / "content/scenes/gameplay/levels/Level01.json", [](json& doc) {
    json& group = doc["objects"][0];
    for (json& child : group["children"])
      if (child["name"] == "Rules")
        for (json& c : child["components"])
          if (c["type"] == "EnemyLeft") c["fields"]["enterTotalEnimes"] = 2;
    for (int side : {-1, 1}) {
      group["children"].push_back({{"template", "Tank"}, {"name", "Tank" + std::to_string(side + 1)}, {"position", {side * 60, 300, 0}}});
      group["children"].push_back(
          {{"template", "PlayerBullet"}, {"name", "Round" + std::to_string(side + 1)}, {"position", {side * 60, 301.2, -40}}});
    }
  });
  // Without the one-per-run guard, which would refuse the root after the scene reloads.
  json boot = json::parse(std::ifstream(dir / "content/scenes/Boot.json"));
  Edit(dir / "content/scenes/VornalGamePlay.json", [&](json& doc) {
    for (json& o : boot["objects"]) {
      if (o["name"] != "Services") continue;
      json& cs = o["components"];
      cs.erase(std::remove_if(cs.begin(), cs.end(), [](const json& c) { return c["type"] == "DontDestroyOnLoad"; }), cs.end());
      doc["objects"].push_back(o);
    }
  });
}

}  // namespace wonlevel
