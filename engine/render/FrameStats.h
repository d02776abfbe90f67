#pragma once
// Figures gathered frame by frame and given as one line about once a second: frames a
// second of the real clock, what the renderer drew in the last frame, and where the
// frame time went on average (engine/core/Engine.h FrameTimes).
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <string>

namespace engine {

class FrameStats {
 public:
  // Counts the frame that has just run; after a second or more of them, returns the
  // line for that span and starts the next, else returns nothing.
  std::string Add(const FrameTimes& times, const RenderStats& drawn);
  // The line for the frames counted so far (benchmarks, the end of a run).
  std::string Line() const;
  int Frames() const { return frames_; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_ = Clock::now();
  int frames_ = 0;
  FrameTimes sum_;
  RenderStats last_;
};

}  // namespace engine
