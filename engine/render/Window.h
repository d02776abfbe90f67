#pragma once
// The game's window and its OpenGL 3.3 core context, or an offscreen surface when no
// display is wanted. Only one exists in a run.
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Vornal";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool offscreen = false;  // no display: SDL's offscreen driver, EGL on Mesa
  int fps = 60;            // frame cap used when vsync is not offered
};

class Window {
 public:
  // Opens the window and makes its GL context current. On failure returns null and
  // puts a one-line reason for the player in `error`.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window of the run, or null (headless runs, tests without GL).
  static Window* Current();
  // Counts the GL contexts made so far, so GL objects can tell that theirs is gone.
  static unsigned ContextGeneration();

  // Handles window events itself (close, resize, focus, F11) and hands every event to
  // `forward` as well, so the input layer sees them.
  void PollEvents(const std::function<void(const SDL_Event&)>& forward = {});
  // Shows the frame, then waits out the frame cap when vsync is not doing it.
  void Present();

  int Width() const { return width_; }    // drawable size in pixels
  int Height() const { return height_; }
  bool Offscreen() const { return options_.offscreen; }
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  bool HasFocus() const { return focus_; }
  bool Fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  bool Vsync() const { return vsync_; }
  // The GL context is current on the main thread for the window's whole life.
  void MakeCurrent();
  std::string GlVersion() const;
  std::string GlRenderer() const;

  // Called when focus is lost (false) or gained (true); pausing hangs off this.
  std::function<void(bool)> onFocusChanged;
  // Called after the drawable size changed.
  std::function<void(int, int)> onResized;

 private:
  Window() = default;
  void UpdateSize();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool quit_ = false;
  bool focus_ = true;
  bool fullscreen_ = false;
  bool vsync_ = false;
  unsigned long long lastPresent_ = 0;
};

}  // namespace engine
