/*
 * Turns the command line into an Options value through one table of flags. ParseOptions splits
 * each argument into name and value, looks up its row and runs that row's setter, which checks the
 * value before storing it. The first bad argument throws std::invalid_argument and ends the parse.
 * HelpText prints the same table, so a new row is both accepted and documented.
 */
#include "app/vornal/Options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>

#include "engine/services/Http.h"
#include "engine/services/Adverts.h"
#include "engine/services/ScreenFacts.h"
#include "engine/render/Quality.h"
#include "game/core/Keys.h"
#include "game/level/LevelManager.h"

namespace app {
namespace {

// One row of the table. The value text does three jobs: being non-null says the flag needs a
// value, and the word itself appears in the help and in the error for a missing value, as in
// "--frames: expected N".
struct Flag {
  const char* name;
  const char* value;  // nullptr for a switch
  std::string help;
  std::function<void(Options&, const std::string&)> set;
};

// Levels count from 1, so the count is also the last level; jets count from 0, so the last one is
// the count less 1.
constexpr long kLastLevel = game::LevelManager::kLevelCount;
constexpr long kLastJet = game::Keys::JetCount - 1;

std::string Span(long first, long last) { return std::to_string(first) + "-" + std::to_string(last); }

// Both bounds are inclusive. from_chars stops at the first character it cannot use, so the end
// pointer must be checked too, or "12x" would pass as 12. It also refuses leading spaces, a plus
// sign and an empty text. A value that overflows long comes back as an error code.
long ToLong(const std::string& flag, const std::string& v, long min, long max) {
  long out = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc() || p != v.data() + v.size() || out < min || out > max)
    throw std::invalid_argument(flag + ": expected a whole number from " + std::to_string(min) + " to " +
                                std::to_string(max) + ", got \"" + v + "\"");
  return out;
}

// Kept apart from ToLong because a seed may use all 64 unsigned bits. For an unsigned type
// from_chars takes no minus sign, so "-1" fails rather than wrapping to a huge number.
std::uint64_t ToSeed(const std::string& flag, const std::string& v) {
  std::uint64_t out = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc() || p != v.data() + v.size() || v.empty())
    throw std::invalid_argument(flag + ": expected a non-negative whole number, got \"" + v + "\"");
  return out;
}

std::string Models() {
  std::string out;
  for (auto& m : engine::ScreenFacts::SimulatedModels()) out += (out.empty() ? "" : ", ") + m;
  return out;
}

// Catches "--scene=" and an empty quoted argument. An empty string in Options means the flag was
// not given, so without this the flag would be silently ignored.
std::string NonEmpty(const std::string& flag, const std::string& v) {
  if (v.empty()) throw std::invalid_argument(flag + ": expected a value");
  return v;
}

// Built once, on the first call, and constant afterwards, so ParseOptions can hold a pointer to a
// row. Switch setters ignore their second argument, which is empty for them.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "show this list and exit", [](Options& o, auto&) { o.help = true; }},
      {"--version", nullptr, "print the version and exit", [](Options& o, auto&) { o.version = true; }},
      {"--headless", nullptr, "no window, GL or sound device; fixed frame time 1/60 s",
       [](Options& o, auto&) { o.headless = true; }},
      {"--offscreen", nullptr, "render real frames with no display (software GL); fixed frame time 1/60 s",
       [](Options& o, auto&) { o.offscreen = true; }},
      {"--frames", "N", "quit after N frames",
       [](Options& o, const std::string& v) { o.frames = ToLong("--frames", v, 0, 100000000); }},
      {"--scene", "NAME", "start in scene NAME instead of the start-up chain",
       [](Options& o, const std::string& v) {
         // The length test leaves a bare ".json" as it is, so cutting the suffix cannot produce an
         // empty name.
         o.scene = NonEmpty("--scene", v);
         // The file's name names its scene too: "Boot.json" is Boot.
         if (o.scene.size() > 5 && o.scene.compare(o.scene.size() - 5, 5, ".json") == 0) o.scene.resize(o.scene.size() - 5);
       }},
      {"--data-dir", "DIR", "where settings are kept (default $XDG_DATA_HOME/vornal, else ~/.local/share/vornal)",
       [](Options& o, const std::string& v) { o.dataDir = NonEmpty("--data-dir", v); }},
      {"--content-dir", "DIR", "read scenes and assets from DIR",
       [](Options& o, const std::string& v) { o.contentDir = NonEmpty("--content-dir", v); }},
      {"--seed", "N", "seed the random generator", [](Options& o, const std::string& v) { o.seed = ToSeed("--seed", v); }},
      {"--dump", "FILE", "write a JSON snapshot of the live scene to FILE at exit",
       [](Options& o, const std::string& v) { o.dumpFile = NonEmpty("--dump", v); }},
      {"--print-prefs", nullptr, "print every stored setting as JSON and exit",
       [](Options& o, auto&) { o.printPrefs = true; }},
      {"--check-content", nullptr, "load every scene and template, report problems and exit",
       [](Options& o, auto&) { o.checkContent = true; }},
      {"--screenshot", "FILE", "write the last frame as PNG at exit",
       [](Options& o, const std::string& v) { o.screenshot = NonEmpty("--screenshot", v); }},
      {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)", [](Options& o, auto&) { o.fullscreen = true; }},
      {"--width", "PIXELS", "window or picture width",
       [](Options& o, const std::string& v) { o.width = static_cast<int>(ToLong("--width", v, 64, 8192)); }},
      {"--height", "PIXELS", "window or picture height",
       [](Options& o, const std::string& v) { o.height = static_cast<int>(ToLong("--height", v, 64, 8192)); }},
      {"--fps", "N", "frame cap where vsync is not available",
       [](Options& o, const std::string& v) { o.fps = static_cast<int>(ToLong("--fps", v, 1, 1000)); }},
      {"--notch", "MODEL", "simulate a phone screen's cut-outs: " + Models(),
       [](Options& o, const std::string& v) {
         auto& models = engine::ScreenFacts::SimulatedModels();
         if (std::find(models.begin(), models.end(), v) == models.end())
           throw std::invalid_argument("--notch: expected one of " + Models() + ", got \"" + v + "\"");
         o.notch = v;
       }},
      {"--quality", "PRESET", "picture quality: low, medium, high or auto (default: the stored choice, else auto: low on software GL, high on a GPU)",
       [](Options& o, const std::string& v) {
         // "auto" is accepted before ParseQuality is asked. Storing the word matters: an empty
         // quality would make the run use the stored setting instead.
         if (v != "auto" && !engine::ParseQuality(v))
           throw std::invalid_argument("--quality: expected low, medium, high or auto, got \"" + v + "\"");
         o.quality = v;
       }},
      {"--stats", nullptr, "print draw calls, triangles, fps and the frame's time split once a second",
       [](Options& o, auto&) { o.stats = true; }},
      {"--input", "FILE", "replay scripted input from FILE",
       [](Options& o, const std::string& v) { o.inputScript = NonEmpty("--input", v); }},
      {"--level", "N", "store level N (" + Span(1, kLastLevel) + ") as the level to play",
       [](Options& o, const std::string& v) { o.level = static_cast<int>(ToLong("--level", v, 1, kLastLevel)); }},
      {"--jet", "N", "store jet N (" + Span(0, kLastJet) + ") as the player's jet",
       [](Options& o, const std::string& v) { o.jet = static_cast<int>(ToLong("--jet", v, 0, kLastJet)); }},
      {"--bot", nullptr, "a computer pilot flies the player's jet (through the same stick and buttons)",
       [](Options& o, auto&) { o.bot = true; }},
      {"--until-decided", nullptr, "end the run once the level is complete or over (or after --frames)",
       [](Options& o, auto&) { o.untilDecided = true; }},
      {"--report", "FILE", "write the level's outcome and figures as JSON to FILE at exit",
       [](Options& o, const std::string& v) { o.reportFile = NonEmpty("--report", v); }},
      {"--ads", "fill|empty|fail", "how both test advert networks answer requests (default: ad-networks.json in the data directory, else fill)",
       [](Options& o, const std::string& v) {
         // Parsed here only to reject a bad word early; the text is what is kept, and it is parsed
         // again when the network scripts are set up.
         engine::Ads::Fill f;
         if (!engine::Ads::ParseFill(v, f)) throw std::invalid_argument("--ads: expected fill, empty or fail, got \"" + v + "\"");
         o.ads = v;
       }},
      {"--ad-latency", "SECONDS", "how long the test advert networks take to answer",
       [](Options& o, const std::string& v) {
         float s = 0;
         auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
         // The range test is written as a negation so that "nan", which from_chars accepts, is
         // refused: each comparison with it is false. Writing s < 0 || s > 600 would let it
         // through.
         if (ec != std::errc() || p != v.data() + v.size() || !(s >= 0 && s <= 600))
           throw std::invalid_argument("--ad-latency: expected seconds from 0 to 600, got \"" + v + "\"");
         o.adLatency = s;
       }},
      {"--offline", nullptr, "the device has no network (adverts cannot load)", [](Options& o, auto&) { o.offline = true; }},
      {"--verbose", nullptr, "log debug lines too", [](Options& o, auto&) { o.verbose = true; }},
      {"--quiet", nullptr, "turn the engine log off", [](Options& o, auto&) { o.quiet = true; }},
      {"--remote-config", "URL", "fetch the remote flags from URL (http, https, or file:NAME in the data directory)",
       [](Options& o, const std::string& v) {
         // The file form needs a bare name after the 5 characters of "file:". "file:flags.json"
         // passes, while "file:" alone or "file:a/b" does not and is then tried as a URL.
         bool file = v.rfind("file:", 0) == 0 && v.size() > 5 && v.find_first_of("/\\", 5) == std::string::npos;
         if (!file && !engine::Http::ParseUrl(v))
           throw std::invalid_argument("--remote-config: expected an http(s) URL or file:NAME, got \"" + v + "\"");
         o.remoteConfigUrl = v;
       }},
      {"--analytics-url", "URL", "post analytics events to the collector at URL (http or https)",
       [](Options& o, const std::string& v) {
         if (!engine::Http::ParseUrl(v))
           throw std::invalid_argument("--analytics-url: expected an http(s) URL, got \"" + v + "\"");
         o.analyticsUrl = v;
       }},
      {"--consent-region", "REGION", "the device's region for the consent form: eea or other (default other)",
       [](Options& o, const std::string& v) {
         // Only a yes or no is stored, so without this check a mistyped region would quietly count
         // as other.
         if (v != "eea" && v != "other")
           throw std::invalid_argument("--consent-region: expected eea or other, got \"" + v + "\"");
         o.consentRegionEea = v == "eea";
       }},
#ifndef NDEBUG
      {"--crash", "KIND", "debug builds: crash after the first frame (segv, abort or exception) to test crash reports",
       [](Options& o, const std::string& v) {
         // ForceCrash treats an unknown kind as segv, so wrong words have to be stopped here.
         if (v != "segv" && v != "abort" && v != "exception")
           throw std::invalid_argument("--crash: expected segv, abort or exception, got \"" + v + "\"");
         o.crash = v;
       }},
#endif
  };
  return flags;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i], value;
    bool inlineValue = false;
    // Only the first equals sign splits, so "--scene=a=b" has the value "a=b". A value given as
    // its own word is consumed below and never reaches this split.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    // Names must match in full; shortened flags are unknown.
    const Flag* flag = nullptr;
    for (auto& f : Flags())
      if (arg == f.name) flag = &f;
    if (!flag) throw std::invalid_argument("unknown option \"" + args[i] + "\" (see --help)");
    if (flag->value && !inlineValue) {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + ": expected " + flag->value);
      // The next word is taken whatever it looks like: "--scene --bot" asks for a scene called
      // "--bot". Moving i on keeps it from being read as a flag.
      value = args[++i];
    } else if (!flag->value && inlineValue) {
      throw std::invalid_argument(arg + ": takes no value");
    }
    // Setters run in command-line order, so a repeated flag keeps its last value: "--level 2
    // --level 3" stores 3.
    flag->set(o, value);
  }
  return o;
}

std::string HelpText() {
  std::string out = "Usage: vornal [options]\n\nOptions:\n";
  for (auto& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Pads short entries to 24 characters so the help texts line up. The test is needed because
    // resize would also cut longer ones, such as the 25 characters of "  --consent-region REGION".
    if (left.size() < 24) left.resize(24, ' ');
    out += left + " " + f.help + "\n";
  }
  return out;
}

}  // namespace app
