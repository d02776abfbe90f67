#pragma once
// What the operating system offers the game beyond the window: opening a web page,
// the share sheet and the busy indicator. The desktop build has its own forms (the
// clipboard and a short notice for sharing, a spinner drawn over the game); a phone
// build supplies the real ones through SetPlatform.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;
  // Only ever given a checked http(s) link.
  virtual bool OpenUrl(const std::string& url) = 0;
  // False when nothing could be shared (no share sheet, no clipboard).
  virtual bool ShareText(const std::string& subject, const std::string& body) = 0;
  virtual void SetBusy(bool on) = 0;
};

namespace Services {

// The desktop forms come back with nullptr.
void SetPlatform(std::unique_ptr<Platform> platform);

// An absolute http or https link with a host and no spaces or control characters.
bool IsWebLink(std::string_view url);
// Refuses, with one log line, anything that is not a web link; the caller passes
// links from the build settings only.
bool OpenLink(std::string_view url);
bool ShareText(const std::string& subject, const std::string& body);

// The busy indicator in its large style; it ends with the next scene change.
void StartBusyIndicator();
void StopBusyIndicator();
bool BusyIndicatorShowing();

// A short line shown over the bottom of the screen (desktop sharing says what it did).
void ShowNotice(std::string text, float seconds = 2.5f);
// The notice on screen now, or empty.
std::string CurrentNotice();

// What the desktop forms did last, for tests and headless runs.
const std::string& LastOpenedLink();
const std::string& Clipboard();
// Desktop forms, nothing busy, no notice (tests).
void Reset();

}  // namespace Services
}  // namespace engine
