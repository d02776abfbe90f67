#pragma once
// Command-line options of the vornal executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  long frames = -1;  // run until quit
  std::string scene;  // empty: the first scene, "Boot"
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  std::optional<std::uint64_t> seed;
  std::string dumpFile;
  bool printPrefs = false;
  bool checkContent = false;
  bool verbose = false;
  bool quiet = false;
  bool help = false;
  bool version = false;
  // Window and pictures.
  bool offscreen = false;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  int fps = 60;
  std::string screenshot;
  std::string notch;  // a simulated phone screen's cut-outs
  std::string quality;  // "low", "medium", "high", "auto"; empty: the stored setting
  bool stats = false;   // renderer and frame-time figures once a second
  // Input and game start.
  std::string inputScript;
  std::optional<int> level;
  std::optional<int> jet;
  // Outside services.
  std::optional<std::string> remoteConfigUrl;
  std::optional<std::string> analyticsUrl;
  bool consentRegionEea = false;
  std::string crash;  // debug builds: "segv", "abort" or "exception" after the first frame
  // Computer play and what it reports.
  bool bot = false;
  bool untilDecided = false;
  std::string reportFile;
  // The test advert networks: "fill", "empty" or "fail" for both, their answer time, no network.
  std::string ads;
  std::optional<float> adLatency;
  bool offline = false;
};

// Throws std::invalid_argument with one line naming the bad flag or value.
Options ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
