#pragma once
// Wavefront OBJ meshes with their MTL colours (diffuse colour and dissolve only).
#include "engine/render/MeshData.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine::ObjFile {

// Reads an OBJ file (and the MTL file it names). Faces of more than three corners
// are fanned. On failure returns nothing and puts "file:line: reason" in `error`.
std::optional<MeshData> Load(const std::filesystem::path& file, std::string& error);
// Writes the mesh as OBJ plus an MTL file beside it with one material per colour.
bool Save(const MeshData& mesh, const std::filesystem::path& file, std::string& error);

}  // namespace engine::ObjFile
