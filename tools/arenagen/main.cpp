// Writes the combat scene's three environments and the 24 spawn points:
//   vornal-arenagen [CONTENT_DIR]
// Each environment is a terrain plus scenery stood on its ground, so the generator
// builds the same height grid the game builds and places everything on it. Change
// the terrain settings here, never in the written files, and run it again.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Terrain.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Turns three sets of landscape settings into three environment scenes and a scene of spawn
// points. Each Arena builds a height field from its Look, and props, reset points and spawns take
// their heights from that field, so what is written fits the terrain written beside it. The
// environment functions gather JSON objects, drawing random places from a Dice with a fixed seed,
// and Write lays the result out as text. The content root must be set before a prop is made,
// because its mesh is loaded to measure it, and the world is cleared only when no Arena needs its
// terrain.
constexpr float kHalf = 3000.0f;  // terrain from -kHalf to +kHalf on x and z
constexpr float kAirfieldHeight = 12.0f;

// main fills this by position, so the order of the fields must match the three initialisers there.
// A field added in the middle shifts the values after it.
struct Look {
  std::string name;
  int seed;
  float height;
  float featureSize;
  bool water;
  float waterLevel;
  json colors;  // Terrain colour fields
  float snowLine;
  float rockSlope;
  json sun;     // Light
  json rotation;
  float fog;
  float ambient;
};

struct Box3 {
  engine::Vector3 min, max;
};

// The box round a mesh, loaded as the game loads it (no GL: buffers come with the first draw).
Box3 MeshBounds(const std::string& mesh) {
  std::string error;
  // The path is relative to the content root. A mesh that fails to load ends the run, since
  // without its box there is no collider size and no depth to set it into the ground.
  auto loaded = engine::LoadMesh("meshes/" + mesh + ".obj", error);
  if (!loaded) {
    std::fprintf(stderr, "vornal-arenagen: %s\n", error.c_str());
    std::exit(1);
  }
  glm::vec3 lo = loaded->Data().BoundsMin(), hi = loaded->Data().BoundsMax();
  return {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
}

// Floats written as short decimals, not as their nearest doubles.
double R(float v, double scale = 100.0) { return std::round(static_cast<double>(v) * scale) / scale; }
// Rounds to hundredths, which suits metres and degrees but not very small values.
json Vec(float x, float y, float z) { return json::array({R(x), R(y), R(z)}); }

// Works from the raw output of mt19937, which the standard fixes, and not from the library's
// distributions, which may differ. The same seed therefore gives the same row of draws with any
// standard library.
class Dice {
 public:
  explicit Dice(unsigned seed) : gen_(seed) {}
  // The draw is scaled from 0 up to 1: 2147483648 is a half, so Range(0, 360) gives 180. The cast
  // to float can round the highest draws up to 1, so hi itself can come out.
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(gen_() / 4294967296.0); }
  // n must be above zero, as it is the divisor.
  int Pick(int n) { return static_cast<int>(gen_() % static_cast<unsigned>(n)); }

 private:
  std::mt19937 gen_;
};

class Arena {
 public:
  explicit Arena(const Look& look) : look_(look) {
    holder_ = engine::World::Get().NewDetached("Terrain");
    terrain_ = holder_->AddComponent<engine::Terrain>();
    terrain_->Size = 2 * kHalf;
    terrain_->Resolution = 150;
    terrain_->Height = look.height;
    terrain_->FeatureSize = look.featureSize;
    terrain_->Seed = look.seed;
    // Given in the terrain's own coordinates, which start at its corner, so this is the world
    // origin, where the runway stands.
    terrain_->FlatCenter = {kHalf, kHalf};
    terrain_->FlatRadius = 520.0f;
    terrain_->FlatHeight = kAirfieldHeight;
    terrain_->EdgeFalloff = 500.0f;
    terrain_->Water = look.water;
    terrain_->WaterLevel = look.waterLevel;
    // Comes last because the height field has to be made from the settings above.
    field_ = terrain_->heightField();
  }

  // Takes world coordinates and shifts them to the terrain's own, which start at zero: (-1600,
  // 1200) is sampled at (1400, 4200).
  float Ground(float x, float z) const { return field_->SampleHeight(x + kHalf, z + kHalf); }
  // Rise over a few metres around the point: how steep the ground is there.
  float Steepness(float x, float z, float r) const {
    // Differences across the point on both axes, divided by their length 2r, give the rise per
    // metre. With r = 4, hx = 0.8 and hz = 0.6 the result is 1 / 8 = 0.125.
    float hx = Ground(x + r, z) - Ground(x - r, z), hz = Ground(x, z + r) - Ground(x, z - r);
    return std::sqrt(hx * hx + hz * hz) / (2 * r);
  }
  // Asks for more than 3 m above the water, so with a level of 2 the ground must be higher than 5.
  // Without water every point counts as dry.
  bool Dry(float x, float z) const { return !look_.water || Ground(x, z) > look_.waterLevel + 3.0f; }
  // A strip 380 m wide and 1040 m long that Scatter leaves free. The airfield's own buildings
  // stand inside it because they are placed by Prop directly.
  static bool OnAirfield(float x, float z) { return std::abs(x) < 190.0f && std::abs(z) < 520.0f; }

  // Reads the settings back from the terrain that was sampled, so the written ground and the props
  // on it belong together.
  json TerrainObject() const {
    json fields = {{"Size", R(terrain_->Size)},
                   {"Resolution", terrain_->Resolution},
                   {"Height", R(terrain_->Height)},
                   {"FeatureSize", R(terrain_->FeatureSize)},
                   {"Seed", terrain_->Seed},
                   {"FlatCenter", json::array({kHalf, kHalf})},
                   {"FlatRadius", R(terrain_->FlatRadius)},
                   {"FlatHeight", R(terrain_->FlatHeight)},
                   {"EdgeFalloff", R(terrain_->EdgeFalloff)},
                   {"Water", look_.water},
                   {"WaterLevel", look_.waterLevel}};
    // Only the colours a Look names are written. Greenland, for one, has no SnowColor, and the
    // component is left with its own value.
    for (auto& [k, v] : look_.colors.items()) fields[k] = v;
    fields["SnowLine"] = R(look_.snowLine);
    fields["RockSlope"] = R(look_.rockSlope);
    return {{"name", "Terrain"},
            {"tag", "Scene"},
            {"position", Vec(-kHalf, 0, -kHalf)},
            {"components", json::array({{{"type", "Terrain"}, {"fields", fields}}, {{"type", "TerrainCollider"}}})}};
  }

  // A static piece of scenery on the ground, with a box collider around its mesh.
  json Prop(const std::string& name, const std::string& mesh, float x, float z, float yaw, float scale,
            const std::string& color, const std::string& tag = "Scene", float colliderShrink = 1.0f) {
    Box3 b = MeshBounds(mesh);
    // Half the wider side times the slope is how far the ground falls from the middle to the edge.
    // A mesh 10 m wide at scale 2 on a slope of 0.2 sinks 0.2 * 10 * 0.5 * 2 = 2 m, so its
    // downhill side does not hang in the air. The next line caps this at 6 m.
    float sink = Steepness(x, z, 4.0f) * std::max(b.max.x - b.min.x, b.max.z - b.min.z) * 0.5f * scale;
    // The runway is raised 5 cm instead of sunk, which keeps its surface above the ground.
    float y = tag == "Airport" ? Ground(x, z) + 0.05f : Ground(x, z) - std::min(sink, 6.0f) - 0.15f;
    // Size and centre are in the mesh's own units, as the scale is written separately on the
    // object. The shrink narrows only x and z: trees pass 0.4 and keep a slim collider of full
    // height.
    engine::Vector3 size{(b.max.x - b.min.x) * colliderShrink, b.max.y - b.min.y, (b.max.z - b.min.z) * colliderShrink};
    engine::Vector3 center = (b.min + b.max) * 0.5f;
    json components = json::array(
        {{{"type", "MeshRenderer"}, {"fields", {{"Mesh", "meshes/" + mesh + ".obj"}, {"Color", color}}}},
         {{"type", "BoxCollider"}, {"fields", {{"center", Vec(center.x, center.y, center.z)}, {"size", Vec(size.x, size.y, size.z)}}}}});
    json o = {{"name", name}, {"tag", tag}, {"position", Vec(x, y, z)}, {"rotation", Vec(0, yaw, 0)}};
    if (scale != 1.0f) o["scale"] = Vec(scale, scale, scale);
    o["components"] = components;
    ++count_;
    return o;
  }

  // Scatters props around a centre where `ok` holds; returns the group.
  json Scatter(const std::string& group, Dice& dice, int count, float cx, float cz, float radius,
               const std::vector<std::string>& meshes, float minScale, float maxScale,
               const std::vector<std::string>& colors, const std::function<bool(float, float)>& ok,
               float colliderShrink = 1.0f) {
    json children = json::array();
    // The limit of 40 tries per prop ends the loop where little ground is suitable. A grove of 22
    // gets 880 tries and may end with fewer trees.
    for (int tries = 0; static_cast<int>(children.size()) < count && tries < count * 40; ++tries) {
      // The square root spreads props evenly over the disc. With a radius of 260 a draw of 0.25
      // gives 130, and the circle inside half the radius holds just a quarter of the area. Without
      // the root, props would crowd the centre.
      float a = dice.Range(0, 6.2831853f), r = radius * std::sqrt(dice.Range(0, 1));
      float x = cx + r * std::sin(a), z = cz + r * std::cos(a);
      // Keeps props within 2400 m on each axis, 200 m short of the boundary walls. A refused place
      // has used two draws and no name, so the numbering has no gaps.
      if (std::abs(x) > kHalf - 600 || std::abs(z) > kHalf - 600 || OnAirfield(x, z) || !Dry(x, z) || !ok(x, z)) continue;
      // The list must not be empty. A mesh named twice is twice as likely: FuelTank fills two of
      // the refinery's three entries.
      std::string mesh = meshes[dice.Pick(static_cast<int>(meshes.size()))];
      std::string color = colors[dice.Pick(static_cast<int>(colors.size()))];
      char name[64];
      // The number counts through the whole group and not per mesh, so names stay unique within
      // it, such as Tree_Pine01 and then Tree_Round02.
      std::snprintf(name, sizeof name, "%s%02d", mesh.c_str(), static_cast<int>(children.size()) + 1);
      children.push_back(Prop(name, mesh, x, z, dice.Range(0, 360), dice.Range(minScale, maxScale), color, "Scene", colliderShrink));
    }
    return {{"name", group}, {"children", children}};
  }

  // The runway along z through the origin, hangars and a tower beside it.
  json Airfield(const std::string& buildingColor) {
    json children = json::array();
    // The only prop tagged Airport, which is what selects the raised height in Prop.
    children.push_back(Prop("Runway", "Runway", 0, 0, 0, 1.0f, "#ffffff", "Airport"));
    // Puts the hangars in a row at z = -180, -110 and -40, turned a quarter towards the runway
    // line.
    for (int i = 0; i < 3; ++i)
      children.push_back(Prop("Hangar" + std::to_string(i + 1), "Hangar", -95.0f, -180.0f + i * 70.0f, 90, 1.3f, buildingColor));
    children.push_back(Prop("ControlTower", "ControlTower", 90.0f, 40.0f, 0, 1.4f, buildingColor));
    children.push_back(Prop("Warehouse", "Building_Warehouse", 100.0f, -120.0f, 0, 1.2f, buildingColor));
    return {{"name", "Airfield"}, {"children", children}};
  }

  int count() const { return count_; }
  const Look& look() const { return look_; }

 private:
  Look look_;
  engine::GameObject* holder_;
  engine::Terrain* terrain_;
  // Shared ownership keeps the grid alive for sampling for as long as the Arena lives.
  std::shared_ptr<const engine::HeightField> field_;
  int count_ = 0;
};

// Fog is rounded to millionths, because hundredths would turn 0.00028 into 0.
json Sun(const Look& look) {
  return {{"name", "Sun"},
          {"rotation", look.rotation},
          {"components", json::array({{{"type", "Light"}, {"fields", look.sun}},
                                      {{"type", "RenderSettings"},
                                       {"fields", {{"AmbientIntensity", R(look.ambient)}, {"FogDensity", R(look.fog, 1e6)}}}}})}};
}

// Groups one field to a line, each leaf object on a line of its own: small diffs.
void Print(std::ostream& out, const json& o, const std::string& indent) {
  // An object without children goes out whole on one line. One with children recurses into them,
  // and its other fields keep the order in which they were added.
  if (!o.contains("children")) {
    out << indent << o.dump();
    return;
  }
  out << indent << "{";
  bool first = true;
  for (auto& [k, v] : o.items()) {
    out << (first ? "" : ",") << "\n" << indent << " \"" << k << "\": ";
    first = false;
    if (k != "children") {
      out << v.dump();
      continue;
    }
    out << "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
      out << (i ? ",\n" : "\n");
      Print(out, v[i], indent + "  ");
    }
    out << "\n" << indent << " ]";
  }
  out << "\n" << indent << "}";
}

void Write(const fs::path& file, const json& objects) {
  std::ofstream out(file);
  out << "{\"objects\": [\n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (i) out << ",\n";
    Print(out, objects[i], " ");
  }
  out << "\n]}\n";
  // A stream stays failed after an error, so this one test also catches a file that could not be
  // opened. The folder must exist by now, as opening the file does not create it.
  if (!out) {
    std::fprintf(stderr, "vornal-arenagen: cannot write %s\n", file.string().c_str());
    std::exit(1);
  }
}

json Boundary(Arena& a, const std::string& env);

// Levels 1-8: green valleys, lakes and forests around a village.
json Greenland(Arena& a) {
  // The groups below share these dice, so changing a count or a condition in one also moves the
  // props of the groups after it.
  Dice dice(301);
  json children = json::array({a.TerrainObject(), Sun(a.look()), a.Airfield("#e8e4da")});
  auto low = [&](float x, float z) { return a.Ground(x, z) < 150.0f && a.Steepness(x, z, 6.0f) < 0.35f; };
  auto flat = [&](float x, float z) { return a.Steepness(x, z, 8.0f) < 0.12f; };
  json forests = {{"name", "Forests"}, {"children", json::array()}};
  const float groves[][2] = {{-700, 500}, {650, 900}, {-1100, -600}, {1000, -900}, {200, 1500}, {-300, -1500}, {1500, 300}, {-1600, 1200}};
  int i = 0;
  for (auto& g : groves)
    forests["children"].push_back(a.Scatter("Grove" + std::to_string(++i), dice, 22, g[0], g[1], 260,
                                            {"Tree_Pine", "Tree_PineTall", "Tree_Round"}, 2.4f, 3.6f,
                                            {"#ffffff", "#e6f0dc", "#d7e6c8"}, low, 0.4f));
  children.push_back(forests);
  children.push_back(a.Scatter("Village", dice, 18, 420, -650, 200, {"Building_House", "Building_Apartment"}, 1.3f, 1.8f,
                               {"#ffffff", "#f2e2cf", "#e2ecf2"}, flat));
  children.push_back(a.Scatter("Farms", dice, 8, -500, 1100, 300, {"Building_House", "Building_Warehouse"}, 1.3f, 1.6f,
                               {"#f6eadb", "#e9d6c2"}, flat));
  children.push_back(a.Scatter("Rocks", dice, 16, 0, 0, 2200, {"Rock_B", "Rock_C"}, 1.5f, 3.0f, {"#ffffff", "#d8d4cc"},
                               [&](float x, float z) { return a.Ground(x, z) > 60.0f; }));
  // The name must equal the one on the object returned below, because the reset point paths are
  // built from it.
  children.push_back(Boundary(a, "Environment3"));
  // Written inactive, so it stays hidden until something switches it on. The numbers run against
  // the levels: the first band is Environment3 and the last is Environment1.
  return {{"name", "Environment3"}, {"active", false}, {"children", children}};
}

// Levels 9-16: a red-rock desert with mesas, a refinery and a dusty town.
json Desert(Arena& a) {
  Dice dice(902);
  json children = json::array({a.TerrainObject(), Sun(a.look()), a.Airfield("#e9d7b8")});
  auto flat = [&](float x, float z) { return a.Steepness(x, z, 8.0f) < 0.12f; };
  children.push_back(a.Scatter("Refinery", dice, 16, -800, -500, 180, {"FuelTank", "FuelTank", "Building_Warehouse"}, 1.4f, 2.2f,
                               {"#ffffff", "#f0e6d6"}, flat));
  children.push_back(a.Scatter("Town", dice, 16, 700, 800, 220, {"Building_Apartment", "Building_House", "Building_Tower"}, 1.2f, 1.7f,
                               {"#f3dcb6", "#e8c99c", "#fff1d8"}, flat));
  // Accepts any ground, yet Scatter still refuses the airfield and the outer edge.
  children.push_back(a.Scatter("Boulders", dice, 60, 0, 0, 2300, {"Rock_A", "Rock_B", "Rock_C"}, 2.0f, 5.5f,
                               {"#d08a62", "#b8734f", "#e0a070"}, [](float, float) { return true; }));
  children.push_back(a.Scatter("Oasis", dice, 14, 1100, -1000, 160, {"Tree_Round"}, 1.5f, 2.2f, {"#c8d878", "#b0c860"},
                               [](float, float) { return true; }, 0.4f));
  children.push_back(Boundary(a, "Environment2"));
  return {{"name", "Environment2"}, {"active", false}, {"children", children}};
}

// Levels 17-24: snowy mountains, dark pine woods and a northern base by a fjord.
json Arctic(Arena& a) {
  Dice dice(1703);
  json children = json::array({a.TerrainObject(), Sun(a.look()), a.Airfield("#d4dae0")});
  auto flat = [&](float x, float z) { return a.Steepness(x, z, 8.0f) < 0.15f; };
  // Reaches higher and steeper ground than Greenland's forests: 320 m instead of 150, and a slope
  // of 0.5 instead of 0.35.
  auto woods = [&](float x, float z) { return a.Ground(x, z) < 320.0f && a.Steepness(x, z, 6.0f) < 0.5f; };
  json forests = {{"name", "Woods"}, {"children", json::array()}};
  const float stands[][2] = {{-600, 700}, {800, 600}, {-900, -800}, {700, -1100}, {0, 1500}, {-1500, 0}, {1500, -200}};
  int i = 0;
  for (auto& s : stands)
    forests["children"].push_back(a.Scatter("Stand" + std::to_string(++i), dice, 24, s[0], s[1], 280,
                                            {"Tree_Pine", "Tree_PineTall"}, 2.6f, 3.8f,
                                            {"#9fb8a8", "#b8c8bc", "#8aa898"}, woods, 0.4f));
  children.push_back(forests);
  children.push_back(a.Scatter("Base", dice, 12, 480, -300, 200, {"Building_Apartment", "Hangar", "Building_Tower", "FuelTank"}, 1.1f, 1.5f,
                               {"#c8d0d8", "#b4bec8"}, flat));
  children.push_back(a.Scatter("Crags", dice, 30, 0, 0, 2300, {"Rock_B", "Rock_C"}, 2.5f, 5.0f, {"#8c9098", "#a0a4ac"},
                               [&](float x, float z) { return a.Ground(x, z) > 100.0f; }));
  children.push_back(Boundary(a, "Environment1"));
  return {{"name", "Environment1"}, {"active", false}, {"children", children}};
}

// Invisible walls round the arena, well inside the terrain's edge, and a ceiling: a jet
// touching one is put back on a reset point inside, heading for the middle. They are
// not scenery, so touching them costs nothing. The wall picks among all reset points
// but the last, so the last one, over the airfield, is only a spare.
constexpr float kWallAt = 2600.0f;
constexpr float kWallThickness = 60.0f;
constexpr float kCeiling = 2400.0f;

json Boundary(Arena& a, const std::string& env) {
  json points = json::array();
  std::vector<std::string> paths;
  auto addPoint = [&](const std::string& name, float x, float z, float yaw) {
    // Starting from 0 means that ground below zero counts as zero. The point ends up 150 m above
    // the highest sample in a 400 m square around it, not just above its own spot.
    float ground = 0;
    for (float dx = -200; dx <= 200; dx += 50)
      for (float dz = -200; dz <= 200; dz += 50) ground = std::max(ground, a.Ground(x + dx, z + dz));
    points.push_back({{"name", name}, {"position", Vec(x, ground + 150.0f, z)}, {"rotation", Vec(0, yaw, 0)}});
    // The path repeats the names Boundary and ResetPoints given to the groups below, so renaming
    // one means changing both.
    paths.push_back("/" + env + "/Boundary/ResetPoints/" + name);
  };
  for (int i = 0; i < 6; ++i) {
    float angle = i * 60.0f * 3.14159265f / 180.0f;
    float x = 1400.0f * std::sin(angle), z = 1400.0f * std::cos(angle);
    // Heading 0 looks along +z, so this faces the origin. For i = 1 the angle is 60, the point is
    // about (1212, 700), atan2 gives -120 and the next line makes it 240.
    float yaw = std::round(std::atan2(-x, -z) * 180.0f / 3.14159265f);
    if (yaw < 0) yaw += 360.0f;
    addPoint("Reset" + std::to_string(i + 1), x, z, yaw);
  }
  // Must remain the last point added, since its place in the list is what makes it the spare.
  addPoint("Spare", 0, -600, 0);
  json resets = json::array();
  for (auto& p : paths) resets.push_back(p);
  auto wall = [&](const std::string& name, engine::Vector3 at, engine::Vector3 size) {
    return json{{"name", name},
                {"tag", "Boundary"},
                {"position", Vec(at.x, at.y, at.z)},
                {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", Vec(size.x, size.y, size.z)}}}},
                                            {{"type", "wallscollisionManger"}, {"fields", {{"resetPos", resets}}}}})}};
  };
  // Reaches to the outer faces of the walls, 2 * 2660 = 5320 m, so they overlap at the corners and
  // leave no gap.
  float span = 2 * (kWallAt + kWallThickness);
  // A height of 3000 around a middle of 900 runs from -600 to 2400: from below the valleys up to
  // the underside of the ceiling.
  float height = kCeiling + 600.0f, mid = kCeiling * 0.5f - 300.0f;
  json walls = json::array({wall("North", {0, mid, kWallAt + kWallThickness * 0.5f}, {span, height, kWallThickness}),
                            wall("South", {0, mid, -kWallAt - kWallThickness * 0.5f}, {span, height, kWallThickness}),
                            wall("East", {kWallAt + kWallThickness * 0.5f, mid, 0}, {kWallThickness, height, span}),
                            wall("West", {-kWallAt - kWallThickness * 0.5f, mid, 0}, {kWallThickness, height, span}),
                            wall("Ceiling", {0, kCeiling + kWallThickness * 0.5f, 0}, {span, kWallThickness, span})});
  walls.push_back({{"name", "ResetPoints"}, {"children", points}});
  return {{"name", "Boundary"}, {"children", walls}};
}

// Eight spawns per band: the first lined up with the runway, the others on a ring
// round the arena, each high above its ground and heading for the middle.
json Spawns(const std::vector<Arena*>& bands) {
  json children = json::array();
  for (int level = 1; level <= 24; ++level) {
    // The bands must come in level order, eight levels each: level 9 gives index 1 and, with i =
    // 0, the first spawn of the second band.
    Arena& a = *bands[(level - 1) / 8];
    int i = (level - 1) % 8;
    float x, z, yaw;
    if (i == 0) {
      x = 0, z = -1500, yaw = 0;
    } else {
      // Steps of 45 degrees, offset by 20, give 65 for i = 1 up to 335 for i = 7. The first of
      // them lies near (1541, 718) and heads 245.
      float angle = (i * 45.0f + 20.0f) * 3.14159265f / 180.0f;
      x = 1700.0f * std::sin(angle), z = 1700.0f * std::cos(angle);
      yaw = std::atan2(-x, -z) * 180.0f / 3.14159265f;
      if (yaw < 0) yaw += 360.0f;
    }
    // Clear of the ground along the first kilometre and a half ahead, and round about.
    float ground = 0, rad = yaw * 3.14159265f / 180.0f;
    for (float ahead = -200; ahead <= 1500; ahead += 50)
      for (float side = -150; side <= 150; side += 75) {
        // Turns the offsets by the heading: forward is (sin, cos) and right is (cos, -sin). At
        // heading 0 this is simply x + side and z + ahead.
        float px = x + ahead * std::sin(rad) + side * std::cos(rad), pz = z + ahead * std::cos(rad) - side * std::sin(rad);
        ground = std::max(ground, a.Ground(px, pz));
      }
    char name[16];
    std::snprintf(name, sizeof name, "Spawn%02d", level);
    // Stands 90 m above the highest ground sampled, or above zero where all of it is lower.
    children.push_back({{"name", name}, {"position", Vec(x, ground + 90.0f, z)}, {"rotation", Vec(0, std::round(yaw), 0)}});
  }
  return json::array({{{"name", "playerSpawns"}, {"children", children}}});
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = argc > 1 ? fs::path(argv[1]) : fs::path(VORNAL_CONTENT_DIR);
  // Meshes and a terrain's height map are read from the same folder the files go to.
  engine::Content::SetRoot(content);
  fs::path dir = content / "scenes" / "gameplay";
  fs::create_directories(dir);

  Look green{"Greenland", 3, 380, 1300, true, 2.0f,
             {{"GrassColor", "#6f9a48"}, {"ForestColor", "#4a7a3a"}, {"RockColor", "#8c857a"}, {"SandColor", "#d9c99a"},
              {"WaterColor", json::array({0.22, 0.46, 0.62, 0.88})}},
             0.8f, 0.72f, {{"Color", "#fff4e0"}, {"Intensity", 1.05}}, Vec(50, 30, 0), 0.00028f, 1.0f};
  // Water is off here, so Dry ignores the level, though it is still written to the scene.
  Look desert{"Desert", 11, 460, 850, false, -60.0f,
              {{"GrassColor", "#d9a964"}, {"ForestColor", "#c98d50"}, {"RockColor", "#a4583a"}, {"SandColor", "#e6c48a"},
               {"SnowColor", "#e9cf9c"}},
              0.86f, 0.8f, {{"Color", "#ffd6a0"}, {"Intensity", 1.15}}, Vec(26, 335, 0), 0.0004f, 0.9f};
  Look arctic{"Arctic", 23, 760, 1100, true, 5.0f,
              {{"GrassColor", "#dfe6ea"}, {"ForestColor", "#cdd8de"}, {"RockColor", "#5e6168"}, {"SandColor", "#b9c4c9"},
               {"SnowColor", "#f7fafc"}, {"WaterColor", json::array({0.24, 0.36, 0.46, 0.9})}},
              0.45f, 0.74f, {{"Color", "#e4ecff"}, {"Intensity", 0.85}}, Vec(28, 140, 0), 0.0005f, 1.1f};

  Arena a3(green), a2(desert), a1(arctic);
  Write(dir / "Environment3.json", json::array({Greenland(a3)}));
  Write(dir / "Environment2.json", json::array({Desert(a2)}));
  Write(dir / "Environment1.json", json::array({Arctic(a1)}));
  // Passed in level order, Greenland first, and not by environment number.
  Write(dir / "PlayerSpawns.json", Spawns({&a3, &a2, &a1}));
  std::printf("props: Environment1 %d, Environment2 %d, Environment3 %d; 24 spawns; in %s\n", a1.count(), a2.count(),
              a3.count(), dir.string().c_str());
  // The arenas still hold pointers to their terrain objects, so nothing may use those after this
  // call.
  engine::World::Get().Clear();
  return 0;
}
