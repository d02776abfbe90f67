/*
 * Brings up SDL video, a window or an offscreen surface, and an OpenGL 3.3 core context, then
 * pumps events and shows frames. Open builds these in order and, only after everything has worked,
 * records the window as the current one and counts a new context generation. From then on the loop
 * calls PollEvents for input and Present for each frame; both end up in UpdateSize, which tells
 * the listener about a new size. The destructor takes the pieces down in reverse.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Both change only at the end of a successful Open, so a failed attempt leaves them as they were.
// The destructor clears the pointer; the generation only grows.
Window* current = nullptr;
unsigned generation = 0;

const char* const noDisplay =
    "no display found: run with --offscreen to render without one, or start the game in a virtual display (xvfb-run vornal)";

// A variable set to an empty string counts as not set.
bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool HasDisplayVariable() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

// Asks for any context at all, only to name the GL version the machine offers.
std::string OfferedGlVersion(SDL_Window* window) {
  // The failed 3.3 core request left its attributes behind; without the reset this attempt would
  // ask for the same thing again.
  SDL_GL_ResetAttributes();
  SDL_GLContext any = SDL_GL_CreateContext(window);
  if (!any) return "none";
  std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  SDL_GL_DeleteContext(any);
  return version;
}

// SDL reads these when the window and context are created, so they must be set before
// SDL_CreateWindow.
void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (!options.offscreen && !HasDisplayVariable()) {
    error = noDisplay;
    return nullptr;
  }
  if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // With only an X display named, SDL's fallback to Wayland would add a line of its own
  // to the no-display message; SDL_VIDEODRIVER still wins over this.
  else if (!IsSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = options.offscreen ? std::string("cannot start offscreen rendering: ") + SDL_GetError() : noDisplay;
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL may settle on a driver that shows nothing; the player would then run a game without seeing
  // it. No Window exists yet to undo the video start, hence the explicit quit.
  if (!options.offscreen && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = noDisplay;
    return nullptr;
  }

  // The GL driver stays loaded for the whole run, even between windows: unloading it
  // early would leave its own leftovers unnamed in leak reports.
  static bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)glLoaded;
  // From here an early return lets the destructor release whatever has been made, including the
  // video subsystem.
  std::unique_ptr<Window> w(new Window());
  w->options_ = options;
  SetContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = "OpenGL 3.3 core is needed, this system offers OpenGL " + OfferedGlVersion(w->window_);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // epoxy gives major times ten plus minor, so 3.3 is 33 and 4.1 is 41.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 core is needed, this system offers OpenGL " + w->GlVersion();
    return nullptr;
  }
  if (!options.offscreen) {
    // Adaptive vsync where offered, plain vsync next, else the frame cap in Present.
    w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (options.fullscreen) w->SetFullscreen(true);
  }
  w->UpdateSize();
  current = w.get();
  ++generation;
  Log::Infof("window {}x{}{}, OpenGL {} on {}", w->width_, w->height_, options.offscreen ? " offscreen" : "",
             w->GlVersion(), w->GlRenderer());
  return w;
}

// The context goes before its window, and the video subsystem after both.
Window::~Window() {
  if (current == this) current = nullptr;
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::Current() { return current; }
unsigned Window::ContextGeneration() { return generation; }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

std::string Window::GlVersion() const { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }
std::string Window::GlRenderer() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

void Window::UpdateSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Falls back to the window's own size when the drawable size is not positive.
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  if (onResized) onResized(w, h);
}

void Window::SetFullscreen(bool on) {
  if (options_.offscreen) return;
  // The flag follows only a switch that worked, so F11 next time toggles from the real state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  UpdateSize();
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& forward) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          // Repeated notices of the same state are swallowed, so onFocusChanged hears changes
          // only.
          if (gained != focus_) {
            focus_ = gained;
            if (onFocusChanged) onFocusChanged(gained);
          }
        }
        break;
      case SDL_KEYDOWN:
        // Key repeat is ignored; holding F11 would otherwise flip back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen_);
        break;
      default:
        break;
    }
    if (forward) forward(e);
  }
}

void Window::Present() {
  if (options_.offscreen) return;
  SDL_GL_SwapWindow(window_);
  bool cap = !vsync_ && options_.fps > 0;
  if (cap) {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 frame = freq / static_cast<Uint64>(options_.fps);
    Uint64 now = SDL_GetPerformanceCounter();
    // With 1,000,000 ticks a second and 60 fps a frame is 16,666 ticks; if 10,000 have passed,
    // 6,666 remain and the wait is 6 ms, rounded down. The first frame has no earlier time and
    // does not wait.
    if (lastPresent_ && now < lastPresent_ + frame) {
      SDL_Delay(static_cast<Uint32>((lastPresent_ + frame - now) * 1000 / freq));
    }
    // Read again after the wait, so each frame is timed from the last one shown and a late frame
    // is not made up for.
    lastPresent_ = SDL_GetPerformanceCounter();
  }
  UpdateSize();
}

}  // namespace engine
