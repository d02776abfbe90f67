/*
 * Sums frame times until a second of real time has passed, then formats the averages as one line
 * and starts over. Add drives this; Line can also be asked midway and changes nothing.
 */
#include "engine/render/FrameStats.h"

#include <spdlog/fmt/fmt.h>

namespace engine {

std::string FrameStats::Add(const FrameTimes& times, const RenderStats& drawn) {
  ++frames_;
  sum_.logic += times.logic;
  sum_.physics += times.physics;
  sum_.render += times.render;
  sum_.present += times.present;
  last_ = drawn;
  if (std::chrono::duration<double>(Clock::now() - start_).count() < 1.0) return {};
  // Must come before the reset, which zeroes the sums and restarts the clock.
  std::string line = Line();
  *this = FrameStats();
  return line;
}

std::string FrameStats::Line() const {
  double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
  double n = frames_ > 0 ? frames_ : 1;
  // Seconds to average milliseconds: 0.9 summed over 60 frames gives 15.
  auto ms = [&](double total) { return total / n * 1000.0; };
  return fmt::format("{:.1f} fps, {} draw calls, {} triangles, {} particles; frame {:.2f} ms: logic {:.2f}, physics {:.2f}, render {:.2f}, present {:.2f}",
                     seconds > 0.0 ? frames_ / seconds : 0.0, last_.drawCalls, last_.triangles, last_.particles,
                     ms(sum_.Total()), ms(sum_.logic), ms(sum_.physics), ms(sum_.render), ms(sum_.present));
}

}  // namespace engine
