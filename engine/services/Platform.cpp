/*
 * Carries link opening, text sharing, the busy state and short notices from game code to the
 * platform object held by Current(). OpenLink checks its link, and the busy calls record their
 * flag, before forwarding to that object. The flag and the notice are file state that
 * PlatformOverlay reads back when it draws; nothing here paints. The desktop platform also records
 * its last link and shared text, so a run without a desktop can be checked.
 */
#include "engine/services/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/PlatformOverlay.h"

namespace engine {
namespace {

std::string lastOpened;
std::string clipboard;
bool busy = false;
std::string notice;
// Compared with Time::realtimeSinceStartup(), so a notice expires without anyone clearing it.
double noticeUntil = 0;

// A headless or offscreen run opens no browser and touches no clipboard: it says what it would do.
bool RealDesktop() {
  if (Engine::Headless() || !SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return !(driver && std::string_view(driver) == "offscreen");
}

class DesktopPlatform : public Platform {
 public:
  bool OpenUrl(const std::string& url) override {
    // Recorded before any attempt, so LastOpenedLink() holds the link even when SDL then fails to
    // open it.
    lastOpened = url;
    if (!RealDesktop()) {
      Log::Infof("link: {} (no browser in this run)", url);
      return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
      Log::Warnf("link: cannot open {}: {}", url, SDL_GetError());
      return false;
    }
    return true;
  }
  bool ShareText(const std::string& subject, const std::string& body) override {
    clipboard = body;
    if (RealDesktop() && SDL_SetClipboardText(body.c_str()) != 0) {
      Log::Warnf("share: cannot use the clipboard: {}", SDL_GetError());
      return false;
    }
    Log::Infof("share: \"{}\" copied to the clipboard", subject);
    Services::ShowNotice("Link copied to the clipboard - paste it anywhere to share it");
    return true;
  }
  void SetBusy(bool on) override {
    // Turning off needs no work here, because the overlay asks BusyIndicatorShowing() on each
    // draw.
    if (on) PlatformOverlay::Ensure();
  }
};

// The desktop platform is built on first use. SetPlatform swaps the pointer but never leaves it
// null, so callers dereference it unchecked.
std::unique_ptr<Platform>& Current() {
  static std::unique_ptr<Platform> platform = std::make_unique<DesktopPlatform>();
  return platform;
}

bool Forbidden(unsigned char c) { return c <= ' ' || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\'; }

}  // namespace

namespace Services {

void SetPlatform(std::unique_ptr<Platform> platform) {
  Current() = platform ? std::move(platform) : std::make_unique<DesktopPlatform>();
}

bool IsWebLink(std::string_view url) {
  // Eight characters cover the longer prefix. Only this copy is lowered, so an upper-case scheme
  // passes while the link keeps its own spelling.
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::size_t start = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
  if (start == 0 || url.size() > 2048) return false;
  if (std::any_of(url.begin(), url.end(), [](char c) { return Forbidden(static_cast<unsigned char>(c)); })) return false;
  // With start 7 and the first slash at 10, the host is the 3 characters between them; with no
  // slash, query or fragment mark it runs to the end.
  std::string_view host = url.substr(start, url.find_first_of("/?#", start) - start);
  if (auto at = host.rfind('@'); at != std::string_view::npos) return false;  // no credentials in a link
  return !host.empty() && host.front() != ':' && host.front() != '.';
}

bool OpenLink(std::string_view url) {
  if (!IsWebLink(url)) {
    Log::Warnf("link refused: \"{}\" is not an http or https link", url.substr(0, 200));
    return false;
  }
  return Current()->OpenUrl(std::string(url));
}

bool ShareText(const std::string& subject, const std::string& body) { return Current()->ShareText(subject, body); }

void StartBusyIndicator() {
  busy = true;
  Current()->SetBusy(true);
}

void StopBusyIndicator() {
  // A stop without a start ends here, so the platform is not told to end an indicator it never
  // showed.
  if (!busy) return;
  busy = false;
  Current()->SetBusy(false);
}

bool BusyIndicatorShowing() { return busy; }

void ShowNotice(std::string text, float seconds) {
  notice = std::move(text);
  noticeUntil = Time::realtimeSinceStartup() + seconds;
  PlatformOverlay::Ensure();
}

std::string CurrentNotice() { return Time::realtimeSinceStartup() < noticeUntil ? notice : std::string(); }

const std::string& LastOpenedLink() { return lastOpened; }
const std::string& Clipboard() { return clipboard; }

void Reset() {
  SetPlatform(nullptr);
  lastOpened.clear();
  clipboard.clear();
  busy = false;
  notice.clear();
  noticeUntil = 0;
}

}  // namespace Services
}  // namespace engine
