#pragma once
// Every model of the game, by name. main.cpp writes them to content/meshes/NAME.obj.
#include "Shapes.h"

#include <string>
#include <vector>

namespace meshgen {

struct Model {
  std::string name;
  MeshData mesh;
};

std::vector<Model> Jets();
std::vector<Model> Munitions();
std::vector<Model> Wrecks();
std::vector<Model> Vehicles();
std::vector<Model> Buildings();
std::vector<Model> Nature();
std::vector<Model> Debris();
std::vector<Model> Sky();

}  // namespace meshgen
