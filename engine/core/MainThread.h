#pragma once
// Callbacks that arrive from other threads (service clients) run on the main
// thread, in the frame's routine phase, in the order they were posted.
#include <functional>

namespace engine::MainThread {

void Post(std::function<void()> callback);
void RunPending();

}  // namespace engine::MainThread
