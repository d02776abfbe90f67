#include "app/vornal/App.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Snapshot.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/SettingsSystem.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Render.h"
#include "engine/services/ScreenFacts.h"
#include "engine/services/Adverts.h"
#include "engine/services/Services.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/ads/OutsideServices.h"
#include "game/ads/ServiceSettings.h"
#include "game/bot/BotPilot.h"
#include "game/bot/RunReport.h"
#include "game/core/Preferences.h"
#include "game/menus/BuildSettings.h"
#include "showcase/WidgetShowcase.h"

namespace app {
namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnSignal(int) { interrupted = 1; }

constexpr float kFixedFrameTime = 1.0f / 60.0f;

// From the program's start (static initialisation) to now.
const auto programStart = std::chrono::steady_clock::now();
double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - programStart).count();
}
constexpr const char* kFirstScene = "Boot";

void RegisterAllComponents() {
  engine::RegisterPhysics();
  engine::Audio::RegisterComponents();
  engine::Render::RegisterComponents();
  engine::RegisterUi();
  showcase::RegisterWidgetShowcase();
  game::RegisterComponents();
}

// The scene a run starts in must be there; the message says whether --scene named it.
std::string MissingStartScene(const Options& options) {
  const std::string name = options.scene.empty() ? kFirstScene : options.scene;
  std::filesystem::path file = engine::Content::Root() / "scenes" / (name + ".json");
  if (std::error_code ec; std::filesystem::is_regular_file(file, ec)) return "";
  std::string shown = engine::Content::Shown(file);
  if (options.scene.empty()) return shown + ": cannot be read (missing file?); it is the start scene";
  return "--scene " + name + ": no such scene (" + shown + ")";
}

// --level and --jet pick what the combat scene plays, as the menus would.
// The file in the data directory first, then the flags over it.
void ApplyAdvertOptions(const Options& options, const std::filesystem::path& dataDir) {
  namespace Ads = engine::Ads;
  Ads::LoadScriptFile(dataDir / "ad-networks.json");
  for (Ads::Network n : {Ads::Network::Primary, Ads::Network::Second}) {
    Ads::NetworkScript script = Ads::Script(n);
    if (!options.ads.empty()) Ads::ParseFill(options.ads, script.fill);
    if (options.adLatency) script.latency = *options.adLatency;
    Ads::SetScript(n, script);
  }
  if (options.offline) Ads::SetReachable(false);
}

void StoreStartChoices(const Options& options) {
  if (options.level) game::Preferences::Instance()->SetLevel(*options.level);
  if (options.jet) game::Preferences::SetCurrentPlayer(*options.jet);
}

// The bot outlives scene loads, so Next and Replay keep it flying.
// The 3D renderer counts its own draw calls; the widgets' come after them in the line.
std::string WidgetDrawCalls() { return ", widgets " + std::to_string(engine::Ui::LastDrawCalls()) + " draw calls"; }

void StartBot() {
  engine::GameObject* bot = engine::World::Get().CreateObject("Bot");
  bot->AddComponent<game::BotPilot>();
  engine::DontDestroyOnLoad(bot);
}

bool WriteReport(const std::string& file, const game::RunReport& report) {
  std::ofstream out(file);
  out << report.Json() << "\n";
  if (!out) {
    std::cerr << "vornal: --report: cannot write " << file << "\n";
    return false;
  }
  return true;
}

bool WriteDump(const std::string& file) {
  std::ofstream out(file);
  out << engine::Snapshot::Dump() << "\n";
  if (!out) {
    std::cerr << "vornal: --dump: cannot write " << file << "\n";
    return false;
  }
  return true;
}

// A run that ends before its first frame has no picture to write.
bool WriteScreenshot(const std::string& file) {
  if (std::string error; !engine::Render::SaveScreenshot(file, error)) {
    std::cerr << "vornal: --screenshot: " << error << "\n";
    return false;
  }
  engine::Log::Infof("screenshot written to {}", file);
  return true;
}

// An output written only at exit is tried now, so a long run does not end in a lost
// picture or dump (and a quiet run, whose log is off, would not even say so).
bool CanWriteAtExit(const char* flag, const std::string& file) {
  if (file.empty()) return true;
  std::error_code ec;
  bool existed = std::filesystem::exists(file, ec);
  bool ok = !std::filesystem::is_directory(file, ec) && std::ofstream(file, std::ios::app).good();
  if (ok && !existed) std::filesystem::remove(file, ec);
  if (!ok) std::cerr << "vornal: " << flag << ": cannot write " << file << "\n";
  return ok;
}

// The picture preset: the flag, else the stored choice; none leaves it to the GL driver.
std::optional<engine::Quality> ChosenQuality(const Options& options, const engine::SettingsStore& store) {
  if (!options.quality.empty()) return engine::ParseQuality(options.quality);
  std::string stored = store.GetString(engine::kQualityKey, "auto");
  auto preset = engine::ParseQuality(stored);
  if (!preset && stored != "auto")
    engine::Log::Warn(std::string("settings: ") + engine::kQualityKey + ": expected low, medium, high or auto, got \"" + stored +
                      "\"; the GL driver chooses");
  return preset;
}

// A debug build's way to check that a crash leaves a report the next start mentions.
[[maybe_unused]] void ForceCrash(const std::string& kind) {
  engine::Log::Warnf("--crash {}: crashing on purpose", kind);
  if (kind == "abort") std::abort();
  if (kind == "exception") {
    // Nobody catches it: the terminate handler sees it as the current exception.
    try {
      throw std::runtime_error("--crash exception");
    } catch (...) {
      std::terminate();
    }
  }
  std::raise(SIGSEGV);
}

}  // namespace

int Run(const Options& options) {
  if (!CanWriteAtExit("--screenshot", options.screenshot) || !CanWriteAtExit("--dump", options.dumpFile) ||
      !CanWriteAtExit("--report", options.reportFile))
    return 2;
  if (std::error_code ec; !options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir, ec)) {
    std::cerr << "vornal: --content-dir: no directory " << options.contentDir.string() << "\n";
    return 2;
  }
  engine::Log::SetEnabled(!options.quiet);
  engine::Log::SetDebug(options.verbose);
  if (!options.contentDir.empty()) engine::Content::SetRoot(options.contentDir);
  if (options.seed) engine::Random::Seed(*options.seed);
  bool fixedFrameTime = options.headless || options.offscreen;
  engine::Engine::SetHeadless(options.headless);

  auto& store = engine::SettingsStore::Get();
  std::filesystem::path dataDir = options.dataDir.empty() ? engine::SettingsStore::DefaultDataDir() : options.dataDir;
  // Only a look: nothing is created, and a damaged file is left for the next run to deal with.
  if (options.printPrefs) {
    if (std::string problem; !store.LoadForReading(dataDir, problem)) {
      std::cerr << "vornal: --print-prefs: " << problem << "\n";
      return 1;
    }
    std::cout << store.EntriesJson() << "\n";
    return 0;
  }
  store.Open(dataDir);
  engine::SettingsSystem settings;

  RegisterAllComponents();

  if (options.checkContent) {
    // The sound check decodes with the mixer open; Null mode needs no sound device.
    engine::Audio::Init(engine::Audio::Mode::Null);
    engine::AudioClip::DecodeWhenLoaded(true);
    auto errors = engine::Content::CheckAll();
    engine::AudioClip::DecodeWhenLoaded(false);
    engine::Audio::Shutdown();
    if (std::string missing = MissingStartScene(options); !missing.empty()) errors.push_back(missing);
    for (auto& problem : game::BuildSettings::Problems()) errors.push_back(problem);
    for (auto& problem : game::ServiceSettings::Problems()) errors.push_back(problem);
    // Texts naming no font use these; a damaged one would leave them blank.
    for (const char* name : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
      std::filesystem::path file = engine::Content::Resolve(name);
      if (std::error_code ec; std::filesystem::exists(file, ec) && !engine::Font::Readable(file.string()))
        errors.push_back(engine::Content::Shown(file) + ": not a TrueType or OpenType font");
    }
    for (auto& e : errors) std::cerr << e << "\n";
    std::cout << (errors.empty() ? "content check: no problems\n" : "content check: problems found\n");
    return errors.empty() ? 0 : 1;
  }
  if (!options.scene.empty()) {
    if (std::string missing = MissingStartScene(options); !missing.empty()) {
      std::cerr << "vornal: " << missing << "\n";
      return 1;
    }
  }
  StoreStartChoices(options);
  game::StartOutsideServices(dataDir, {options.remoteConfigUrl, options.analyticsUrl, options.consentRegionEea});

  // The window comes first: it pumps the events every other system reads.
  engine::RenderOptions render;
  render.headless = options.headless;
  render.offscreen = options.offscreen;
  render.fullscreen = options.fullscreen;
  render.width = options.width;
  render.height = options.height;
  render.fps = options.fps;
  render.screenshot = options.screenshot;
  render.quality = ChosenQuality(options, store);
  if (std::string error; !engine::Render::Init(render, error)) {
    std::cerr << "vornal: " << error << "\n";
    return 1;
  }
  // Input and widgets come after the window, which pumps the events they read.
  engine::RegisterInput();
  engine::RegisterServices();
  engine::StartUi();
  if (!options.notch.empty()) engine::ScreenFacts::Simulate(options.notch);
  ApplyAdvertOptions(options, dataDir);
  if (!options.inputScript.empty()) {
    try {
      engine::Input::LoadScript(options.inputScript);
    } catch (const std::exception& e) {
      std::cerr << "vornal: --input: " << e.what() << "\n";
      return 1;
    }
  }
  // Headless runs mix nothing and end sounds on the frame clock, so they repeat exactly.
  // The first frame does not wait for the sound device.
  if (options.headless)
    engine::Audio::Init(engine::Audio::Mode::Null);
  else
    engine::Audio::InitInBackground();
  try {
    engine::SceneManager::LoadNow(options.scene.empty() ? kFirstScene : options.scene);
  } catch (const engine::ContentError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  if (options.bot) StartBot();
  game::RunReport report;

  // The settings flush comes last in every frame.
  engine::Engine::AddSystem(&settings);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int status = 0;
  engine::FrameStats stats;
  try {
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
      if (engine::Engine::QuitRequested() || interrupted) break;
      float dt = kFixedFrameTime;
      if (!fixedFrameTime) {
        auto now = Clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
      }
      engine::Engine::RunFrame(dt);
      if (frame == 0) {
        // The wall-clock time lets a launcher measure from before the program was loaded.
        auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        engine::Log::Debugf("first frame shown {:.0f} ms after start (at {} ms)", MillisecondsSinceStart(), wall.count());
      }
      if (frame == 0 && !options.crash.empty()) ForceCrash(options.crash);
      report.Frame();
      if (options.untilDecided && report.decided()) break;
      if (options.stats)
        if (std::string line = stats.Add(engine::Engine::LastFrameTimes(), engine::Render::Stats()); !line.empty())
          std::cout << "stats: " << line << WidgetDrawCalls() << std::endl;
    }
  } catch (const engine::ContentError& e) {
    std::cerr << e.what() << "\n";
    status = 1;
  } catch (const std::exception& e) {
    // Game code's faults are contained where they happen; this is the engine's own, and
    // the run still ends in order, settings saved.
    std::cerr << "vornal: stopped by an internal error: " << e.what() << "\n";
    status = 1;
  }
  // A run shorter than a second still gives its figures.
  if (options.stats && stats.Frames() > 0) std::cout << "stats: " << stats.Line() << WidgetDrawCalls() << std::endl;
  if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot)) status = status ? status : 1;
  if (!options.dumpFile.empty() && !WriteDump(options.dumpFile)) status = status ? status : 1;
  game::StopOutsideServices();
  if (!options.reportFile.empty() && !WriteReport(options.reportFile, report)) status = status ? status : 1;
  engine::Engine::Shutdown();
  // Teardown may still write settings (OnDisable, OnDestroy): close the store after it.
  engine::World::Get().Clear();
  engine::UnregisterPhysics();
  engine::Engine::RemoveSystem(&settings);
  engine::Render::Shutdown();
  store.Close();
  return status;
}

}  // namespace app
