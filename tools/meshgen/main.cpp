// Writes the game's low-poly models into content/meshes as OBJ files:
//   vornal-meshgen [CONTENT_DIR]
#include "Art.h"

#include "engine/render/ObjFile.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  // The first argument replaces the built-in VORNAL_CONTENT_DIR; "meshes" is appended either way,
  // so passing "out" writes to out/meshes.
  std::filesystem::path dir = std::filesystem::path(argc > 1 ? argv[1] : VORNAL_CONTENT_DIR) / "meshes";
  std::filesystem::create_directories(dir);
  int triangles = 0, count = 0;
  // The braced list deduces a single pointer type, so a new group function must have the same
  // signature as the others.
  for (auto group : {meshgen::Jets, meshgen::Munitions, meshgen::Wrecks, meshgen::Vehicles, meshgen::Buildings,
                     meshgen::Nature, meshgen::Debris, meshgen::Sky}) {
    for (const meshgen::Model& model : group()) {
      std::string error;
      if (!engine::ObjFile::Save(model.mesh, dir / (model.name + ".obj"), error)) {
        std::fprintf(stderr, "vornal-meshgen: %s\n", error.c_str());
        // The first failed save ends the run with status 1; models from earlier iterations stay on
        // disk and no totals are printed.
        return 1;
      }
      std::printf("%-20s %5d triangles\n", model.name.c_str(), model.mesh.TriangleCount());
      triangles += model.mesh.TriangleCount();
      ++count;
    }
  }
  std::printf("%d models, %d triangles, in %s\n", count, triangles, dir.string().c_str());
  return 0;
}
