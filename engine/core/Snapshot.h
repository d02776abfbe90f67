#pragma once
// A JSON picture of the live scene: every object with its world pose and the
// described fields of its components; references as object paths.
#include <string>

namespace engine::Snapshot {

std::string Dump(int indent = 2);

}  // namespace engine::Snapshot
