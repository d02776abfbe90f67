#pragma once
// Timed routines as C++20 coroutines, owned by a component:
//   Routine Flash() { show(); co_await WaitForSeconds(0.8f); hide(); }
//   StartCoroutine(Flash());
// Calling the routine runs it at once up to its first wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <string_view>

namespace engine {

struct Routine {
  enum class Wait { None, Scaled, Real };
  // Leads the promise's parameters so that no routine's own parameters ever match them.
  struct Caller {};
  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;
    long frame = 0;  // a wait never ends in the frame it started
    const char* function;
    std::exception_ptr error;  // what the routine threw; it has ended
    // The routine function's name, taken where the compiler makes the promise.
    promise_type(Caller = {}, const char* name = __builtin_FUNCTION()) : function(name) {}
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }
  Handle handle;
};

namespace detail {
void SetWait(Routine::promise_type& p, Routine::Wait kind, float seconds);
}

// Waits in scaled game time; stands still while the game is paused. 0 resumes next frame.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), Routine::Wait::Scaled, seconds); }
  void await_resume() const noexcept {}
};

// Waits in real time; runs on while the game is paused.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), Routine::Wait::Real, seconds); }
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), Routine::Wait::Real, 0.0f); }
  void await_resume() const noexcept {}
};

class Component;

// The engine's list of running routines.
namespace Routines {
void Start(Component& owner, Routine routine, std::string_view name);
void Stop(const Component& owner, std::string_view name);
void StopAll(const Component& owner);
// Resumes every routine whose wait has ended; ends those whose owner is gone or disabled.
void Step();
std::size_t Count();
void Clear();
}  // namespace Routines

}  // namespace engine
