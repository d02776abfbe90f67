/*
 * Runs coroutines for components from one list. Start takes over a routine that has already run to
 * its first wait, and Step resumes those whose wait is over. Stopping only marks an entry; Compact
 * later destroys the coroutine and drops the entry, so a routine can stop itself while it is
 * running.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Fault.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle) handle.destroy();
    handle = o.handle;
    o.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

void detail::SetWait(Routine::promise_type& p, Routine::Wait kind, float seconds) {
  p.wait = kind;
  p.frame = Time::frameCount();
  // A scaled wait of 0.5 begun at time 10 gives 10.5; Due must read the same clock.
  p.until = (kind == Routine::Wait::Scaled ? Time::time() : Time::realtimeSinceStartup()) + seconds;
}

namespace {
struct Entry {
  Routine::Handle handle;
  Ref<Component> owner;
  std::string name;
  bool stopped = false;
  // Compared before the owner is looked up: a component's teardown asks of every entry.
  const Component* ownerAddress = nullptr;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// A routine that threw has ended; its owner's fault is told like a hook's.
void TellFault(const Component& owner, Routine::Handle h) {
  if (!h.promise().error) return;
  // Emptying the promise's error keeps one exception from being told twice.
  std::exception_ptr error = std::exchange(h.promise().error, nullptr);
  Faults::Caught(owner, std::string("routine ") + h.promise().function, error);
}

bool Due(const Routine::promise_type& p) {
  if (Time::frameCount() <= p.frame) return false;
  double now = p.wait == Routine::Wait::Scaled ? Time::time() : Time::realtimeSinceStartup();
  return now >= p.until;
}

// After Release the entry's handle is the only owner of the coroutine frame, so it is destroyed
// here, before the entry goes.
void Compact() {
  auto& e = Entries();
  e.erase(std::remove_if(e.begin(), e.end(),
                         [](Entry& x) {
                           if (!x.stopped) return false;
                           if (x.handle) x.handle.destroy();
                           return true;
                         }),
          e.end());
}
}  // namespace

void Routines::Start(Component& owner, Routine routine, std::string_view name) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (h.done() || !owner.isActiveAndEnabled()) {
    // The guard destroys the frame on return, after TellFault has read the promise inside it.
    Routine guard(h);
    TellFault(owner, h);
    return;
  }
  Entries().push_back({h, Ref<Component>(&owner), std::string(name), false, &owner});
}

// The handle is checked as well as the address, because a new component may sit where a destroyed
// one was.
void Routines::Stop(const Component& owner, std::string_view name) {
  for (auto& e : Entries())
    if (!e.stopped && e.ownerAddress == &owner && e.owner.get() == &owner && e.name == name) e.stopped = true;
}

void Routines::StopAll(const Component& owner) {
  for (auto& e : Entries())
    if (e.ownerAddress == &owner && e.owner.get() == &owner) e.stopped = true;
}

void Routines::Step() {
  auto& entries = Entries();
  // Routines started during this pass have already run to their first wait.
  std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries[i];
    if (e.stopped) continue;
    Component* owner = e.owner.get();
    if (!owner || !owner->isActiveAndEnabled()) {
      // Disabling the owner ends the routine for good; enabling it again does not resume it.
      e.stopped = true;
      continue;
    }
    if (!Due(e.handle.promise())) continue;
    Routine::Handle h = e.handle;
    h.resume();  // may push entries: `e` is not used after this
    if (h.done()) {
      entries[i].stopped = true;
      // The owner is looked up again because the resumed code may have destroyed it; the error
      // then goes untold.
      if (Component* still = entries[i].owner.get()) TellFault(*still, h);
    }
  }
  // Erasing waits until the loop is over, since it would shift the indexes the loop relies on.
  Compact();
}

std::size_t Routines::Count() {
  return std::count_if(Entries().begin(), Entries().end(), [](const Entry& e) { return !e.stopped; });
}

void Routines::Clear() {
  for (auto& e : Entries()) e.stopped = true;
  Compact();
}

}  // namespace engine
