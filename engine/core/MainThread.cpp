/*
 * Queues callbacks under a mutex and runs them after releasing it, so a callback may post another,
 * which then waits for the next RunPending.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine::MainThread {
namespace {
std::mutex mutex;
std::vector<std::function<void()>> pending;
}  // namespace

void Post(std::function<void()> callback) {
  std::lock_guard lock(mutex);
  pending.push_back(std::move(callback));
}

void RunPending() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(mutex);
    now.swap(pending);
  }
  for (auto& f : now) f();
}

}  // namespace engine::MainThread
