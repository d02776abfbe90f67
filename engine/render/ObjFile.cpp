/*
 * Reads and writes triangle meshes as OBJ text with colours in an MTL file. Load walks the text
 * once, gathering positions, normals and materials, and turns face corners into shared vertices as
 * it meets them; a last pass fills in missing normals. Because faces are resolved on the spot, the
 * positions, normals and materials they use must come earlier in the file. Save works the other
 * way: it merges equal positions and normals into numbered lines, then writes the faces grouped by
 * colour.
 */
#include "engine/render/ObjFile.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace engine::ObjFile {
namespace {

std::map<std::string, glm::vec4> LoadMaterials(const std::filesystem::path& file, std::string& error) {
  std::map<std::string, glm::vec4> out;
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return out;
  }
  std::string line, current;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string word;
    s >> word;
    if (word == "newmtl") {
      s >> current;
      // Starts opaque white, so a material without a Kd or d line keeps 1 for those channels.
      out[current] = glm::vec4(1.0f);
    } else if (word == "Kd" && !current.empty()) {
      s >> out[current].r >> out[current].g >> out[current].b;
    } else if (word == "d" && !current.empty()) {
      s >> out[current].a;
    }
  }
  return out;
}

// The words of one line, split at white space.
class Words {
 public:
  // Holds a view, not a copy: the text must outlive this object and the words it returns.
  explicit Words(std::string_view line) : rest_(line) {}
  // The next word, empty at the end of the line.
  std::string_view Next() {
    std::size_t from = 0;
    while (from < rest_.size() && IsSpace(rest_[from])) ++from;
    std::size_t to = from;
    while (to < rest_.size() && !IsSpace(rest_[to])) ++to;
    std::string_view word = rest_.substr(from, to - from);
    rest_.remove_prefix(to);
    return word;
  }
  // The next word as a number; false when it is not one.
  bool Number(float& out) {
    std::string_view word = Next();
    // from_chars doesn't accept a leading plus sign, so it is removed first.
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    // Plain decimal numbers only, as a stream reads them (no "inf" or "nan").
    if (word.empty() || word.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be used up: "1.2.3" passes the character test, but parsing stops after
    // "1.2", so it is refused.
    return ec == std::errc() && end == word.data() + word.size();
  }

 private:
  // Counting '\r' as space lets files with CRLF line ends read the same as others.
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
  std::string_view rest_;
};

// A face corner's leading whole number ("12" of "12abc"); false when it starts with none.
bool Integer(std::string_view text, long& out) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc();
}

// A corner is one vertex per position, normal and colour.
struct CornerKey {
  // Two corners share a vertex only if all three fields match, so a position used in two colours
  // becomes two vertices. `normal` is -1 for a corner that names none.
  std::size_t position;
  long normal;
  std::uint32_t color;
  bool operator==(const CornerKey&) const = default;
};
struct CornerHash {
  std::size_t operator()(const CornerKey& k) const {
    std::size_t h = std::hash<std::size_t>()(k.position);
    h = h * 1000003u ^ std::hash<long>()(k.normal);
    return h * 1000003u ^ std::hash<std::uint32_t>()(k.color);
  }
};

// Resolves a 1-based (or negative, relative) OBJ index.
bool Resolve(long index, std::size_t count, std::size_t& out) {
  // With 8 entries, 1 gives 0, 8 gives 7 and -1 gives 7; 9 and -9 fall outside and 0 is refused.
  long i = index > 0 ? index - 1 : static_cast<long>(count) + index;
  if (index == 0 || i < 0 || static_cast<std::size_t>(i) >= count) return false;
  out = static_cast<std::size_t>(i);
  return true;
}

}  // namespace

std::optional<MeshData> Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // Read whole and cut into words in place: a stream per line cost more than the mesh.
  // A plain file is read in one go to its size, not a character at a time.
  std::string text;
  std::error_code sizeError;
  const auto size = std::filesystem::is_regular_file(file, sizeError) ? std::filesystem::file_size(file, sizeError) : 0;
  if (!sizeError && size > 0) {
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Cut to what was really read, in case it is less than the reported size.
    text.resize(static_cast<std::size_t>(in.gcount()));
  } else {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<glm::vec3> positions, normals;
  std::map<std::string, glm::vec4> materials;
  glm::vec4 color(1.0f);
  MeshData mesh;
  std::unordered_map<CornerKey, std::uint32_t, CornerHash> seen;
  std::vector<std::uint32_t> corners;
  int lineNo = 0;
  // Puts the current line number in the message; returning its result leaves Load with no mesh.
  auto fail = [&](const std::string& why) {
    error = fmt::format("{}:{}: {}", file.string(), lineNo, why);
    return std::nullopt;
  };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t eol = text.find('\n', at);
    // The last line may lack a newline; `at` then passes the end of the text and the loop stops.
    if (eol == std::string::npos) eol = text.size();
    Words s(std::string_view(text).substr(at, eol - at));
    at = eol + 1;
    ++lineNo;
    std::string_view word = s.Next();
    // Lines starting with a word not handled below, such as comments and "vt", are skipped.
    if (word == "v" || word == "vn") {
      glm::vec3 p;
      if (!s.Number(p.x) || !s.Number(p.y) || !s.Number(p.z)) return fail("expected three numbers");
      (word == "v" ? positions : normals).push_back(p);
    } else if (word == "mtllib") {
      std::string name(s.Next());
      std::string mtlError;
      // The name is taken relative to the OBJ file's folder. A second mtllib replaces the earlier
      // materials rather than adding to them.
      materials = LoadMaterials(file.parent_path() / name, mtlError);
      if (!mtlError.empty()) return fail(mtlError);
    } else if (word == "usemtl") {
      std::string name(s.Next());
      auto it = materials.find(name);
      if (it == materials.end()) return fail("unknown material " + name);
      color = it->second;
    } else if (word == "f") {
      corners.clear();
      for (std::string_view token = s.Next(); !token.empty(); token = s.Next()) {
        // v, v/vt, v//vn or v/vt/vn
        std::string_view parts[3];
        std::size_t count = 0;
        // "7//3" splits into "7", "" and "3"; "7/2" stops at two parts and so has no normal. The
        // middle part, the texture coordinate, is not used.
        for (std::size_t from = 0; count < 3;) {
          std::size_t slash = token.find('/', from);
          parts[count++] = token.substr(from, slash == std::string_view::npos ? slash : slash - from);
          if (slash == std::string_view::npos) break;
          from = slash + 1;
        }
        long vi = 0, ni = 0;
        if (!Integer(parts[0], vi) || (count == 3 && !parts[2].empty() && !Integer(parts[2], ni)))
          return fail("bad face corner " + std::string(token));
        std::size_t v = 0, n = 0;
        // The count is of positions read so far, so -1 means the latest one at this line.
        if (!Resolve(vi, positions.size(), v)) return fail("vertex index out of range in " + std::string(token));
        if (ni != 0 && !Resolve(ni, normals.size(), n)) return fail("normal index out of range in " + std::string(token));
        std::uint32_t packed = PackColor(color);
        CornerKey key{v, ni != 0 ? static_cast<long>(n) : -1L, packed};
        // The number offered is the one the next vertex will get; if the key is already known, the
        // stored number is used and nothing is added.
        auto [it, added] = seen.try_emplace(key, static_cast<std::uint32_t>(mesh.vertices.size()));
        // A zero normal marks the vertex for the pass at the end.
        if (added) mesh.vertices.push_back({positions[v], ni != 0 ? normals[n] : glm::vec3(0.0f), packed});
        corners.push_back(it->second);
      }
      if (corners.size() < 3) return fail("a face needs three corners");
      // Fans from the first corner: four corners give (0, 1, 2) and (0, 2, 3).
      for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {corners[0], corners[i], corners[i + 1]});
      }
    }
  }
  // Corners without normals get their face's normal.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vertex* t[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]], &mesh.vertices[mesh.indices[i + 2]]};
    glm::vec3 n = glm::cross(t[1]->position - t[0]->position, t[2]->position - t[0]->position);
    // A triangle without area has no direction to give, so its vertices wait for another face that
    // uses them.
    if (glm::length(n) < 1e-12f) continue;
    // Only normals still near zero are set, so a shared vertex takes its normal from the first
    // face with an area that reaches it.
    for (Vertex* v : t)
      if (glm::length(v->normal) < 1e-6f) v->normal = glm::normalize(n);
  }
  if (mesh.indices.empty()) {
    error = file.string() + ": no faces";
    return std::nullopt;
  }
  return mesh;
}

bool Save(const MeshData& mesh, const std::filesystem::path& file, std::string& error) {
  std::filesystem::path mtl = file;
  mtl.replace_extension(".mtl");
  std::ofstream obj(file), lib(mtl);
  if (!obj || !lib) {
    error = file.string() + ": cannot be written";
    return false;
  }
  obj << "# Vornal low-poly mesh\nmtllib " << mtl.filename().string() << "\n";
  std::map<std::tuple<long, long, long>, int> posIndex, normIndex;
  auto index = [](auto& table, const glm::vec3& p, int scale, std::ostream& out, const char* tag) {
    // Rounding to the scale decides which points are the same. Positions use 10000, matching the
    // four decimals written; normals use 1000, so nearly equal ones merge and the first one's text
    // stands for all.
    auto key = std::make_tuple(std::lround(p.x * scale), std::lround(p.y * scale), std::lround(p.z * scale));
    auto it = table.find(key);
    if (it != table.end()) return it->second;
    out << fmt::format("{} {:.4f} {:.4f} {:.4f}\n", tag, p.x, p.y, p.z);
    // A line is written only along with a new table entry, so the table's size plus one is the
    // 1-based number OBJ expects.
    int i = static_cast<int>(table.size()) + 1;
    table.emplace(key, i);
    return i;
  };
  std::vector<int> pi(mesh.vertices.size()), ni(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) pi[i] = index(posIndex, mesh.vertices[i].position, 10000, obj, "v");
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) ni[i] = index(normIndex, mesh.vertices[i].normal, 1000, obj, "vn");
  // Faces grouped by colour, one material each.
  std::map<std::uint32_t, std::vector<std::size_t>> byColor;
  // The first corner's colour speaks for the whole triangle.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) byColor[mesh.vertices[mesh.indices[i]].color].push_back(i);
  for (const auto& [color, faces] : byColor) {
    glm::vec4 c = UnpackColor(color);
    std::string name = fmt::format("c{:08x}", color);
    // Four decimals are enough to get the same byte back: 128 is written as 0.5020, and 0.5020 *
    // 255 = 128.01 rounds to 128.
    lib << fmt::format("newmtl {}\nKd {:.4f} {:.4f} {:.4f}\nd {:.4f}\n", name, c.r, c.g, c.b, c.a);
    obj << "usemtl " << name << "\n";
    for (std::size_t f : faces) {
      obj << "f";
      for (int k = 0; k < 3; ++k) {
        std::uint32_t v = mesh.indices[f + k];
        obj << ' ' << pi[v] << "//" << ni[v];
      }
      obj << "\n";
    }
  }
  if (!obj || !lib) {
    error = file.string() + ": write failed";
    return false;
  }
  return true;
}

}  // namespace engine::ObjFile

