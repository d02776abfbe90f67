#pragma once
#include "engine/core/Object.h"

namespace engine {

// Deep copy of an object tree, outside the scene. References that point into the
// source tree point into the copy; others keep their target.
GameObject* CopyTree(const GameObject& source);

}  // namespace engine
