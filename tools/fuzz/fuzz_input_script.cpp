// Input scripts (--input): read, then played for a few hundred frames.
#include <stdexcept>

#include "FuzzFiles.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEnabled(false);
  engine::InputScript script;
  try {
    script.LoadText(fuzz::Text(data, size), "fuzz.json");
  } catch (const std::runtime_error&) {
    return 0;
  }
  for (int frame = 0; frame < 300 && !script.Finished(); ++frame) script.Step();
  return 0;
}
