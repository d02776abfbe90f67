#pragma once
// The application gaining or losing focus, and going to the background and coming
// back, told to the components that care (the combat scene pauses, an advert may
// show on return). A desktop window reports focus and minimising; a phone backend
// reports its own lifecycle through the same two calls.
namespace engine {

// A component that also inherits this hears the notices while it is enabled on an
// active object.
class AppStateListener {
 public:
  virtual ~AppStateListener() = default;
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
};

namespace AppNotices {

bool HasFocus();
bool InBackground();
// Called by the platform backend, or by a test. A call that repeats the current
// state tells nobody. Engine::NotifyFocus reaches SetFocus through the services
// system and tells the other systems too (settings flush, input release).
void SetFocus(bool hasFocus);
void SetBackground(bool background);
// Back to focused and in front (tests).
void Reset();

}  // namespace AppNotices
}  // namespace engine
