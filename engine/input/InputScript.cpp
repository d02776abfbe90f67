/*
 * Reads a JSON replay into timed steps and plays them back, mostly through the Input::Script
 * setters. LoadText has Parser check each event and turn it into actions with frame offsets, and
 * replaces the current replay only once the whole text has been accepted. Step, called at the
 * start of each input frame, moves due events into a schedule of absolute frames and applies what
 * has come due; a drag stays scheduled until it ends. The replay is finished when no events and no
 * scheduled actions are left.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

using json = nlohmann::json;

InputScript::Action Make(InputScript::Kind kind, std::string name = {}) {
  InputScript::Action a;
  a.kind = kind;
  a.name = std::move(name);
  return a;
}

// Checks one event at a time. LoadText updates `where` before each one so that Fail can name it,
// and sets fromTop once for the whole file.
struct Parser {
  std::string where;  // "file: event N"
  bool fromTop = false;

  // Never returns, so code after a check can rely on what was checked.
  [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(where + ": " + what); }

  Vector2 Point(const json& v, const char* field) const {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Fail(std::string("'") + field + "' needs [x, y] in pixels");
    return {v[0].get<float>(), v[1].get<float>()};
  }
  // Frame numbers are added together while replaying; this keeps them far from overflowing.
  static constexpr long kMostFrames = 1'000'000'000'000;
  // A whole number from `least` to kMostFrames, or Fail naming the field.
  long WholeFrames(const json& v, const char* field, long least) const {
    // -1 lies below any `least` in use (0 or 1), so a string, a fraction or an oversized number
    // all end in the one Fail below.
    long long n = -1;
    // The limit is tested while the value is still unsigned, so a huge number cannot wrap when
    // converted. Unsigned comes first because is_number_integer is true for those values as well.
    if (v.is_number_unsigned()) n = v.get<unsigned long long>() <= kMostFrames ? v.get<long long>() : -1;
    else if (v.is_number_integer()) n = v.get<long long>();
    if (n < least || n > kMostFrames)
      Fail(std::string("'") + field + "' must be a whole number from " + std::to_string(least) + " to " +
           std::to_string(kMostFrames));
    return long(n);
  }
  // The fallback gives the meaning of a missing field: 0 for a value held until changed, 10 for
  // the length of a drag.
  long Frames(const json& e, long fallback) const {
    if (!e.contains("frames")) return fallback;
    return WholeFrames(e["frames"], "frames", 1);
  }
  bool Held(const json& e) const {
    if (!e.contains("held")) return true;
    if (!e["held"].is_boolean()) Fail("'held' must be true or false");
    return e["held"].get<bool>();
  }
  // Keeps the coordinates as written along with their origin; Apply flips them when the action
  // runs, using the screen height of that moment.
  InputScript::Action PointerAt(Vector2 p, bool held) const {
    InputScript::Action a = Make(InputScript::Kind::Pointer);
    a.vector = {p.x, p.y, 0};
    a.held = held;
    a.fromTop = fromTop;
    return a;
  }

  // A typo in a field name would otherwise be ignored, leaving e.g. a key held for good.
  void CheckFields(const json& e) const {
    // The fields each kind accepts beside its own name and the timing. A new kind needs an entry
    // here as well as a branch in Steps, or its fields are rejected as unknown.
    static const std::pair<const char*, std::vector<std::string>> kinds[] = {
        {"axis", {"value", "frames"}}, {"button", {"held", "frames"}}, {"key", {"held", "frames"}},
        {"click", {}},                 {"drag", {"frames"}},           {"pointer", {"held"}},
        {"touch", {"position", "down"}}, {"acceleration", {}},           {"focus", {}},
    };
    if (e.contains("frame") && e.contains("time")) Fail("has both 'frame' and 'time'; give one");
    const std::vector<std::string>* extra = nullptr;
    std::string kind;
    for (auto& [name, fields] : kinds) {
      if (!e.contains(name)) continue;
      if (extra) Fail("names both '" + kind + "' and '" + name + "'; one event does one thing");
      kind = name;
      extra = &fields;
    }
    for (auto& [key, value] : e.items()) {
      if (key == "frame" || key == "time" || key == kind) continue;
      // Without a recognised kind any extra field is reported here. An event with nothing but its
      // timing passes and fails at the end of Steps instead.
      if (!extra || std::find(extra->begin(), extra->end(), key) == extra->end())
        Fail("unknown field '" + key + "'" + (kind.empty() ? "" : " for '" + kind + "'"));
    }
  }

  // Gives the event's actions with offsets in frames from the moment it falls due. A button with
  // "frames": 5 yields a press at 0 and a release at 5.
  std::vector<std::pair<long, InputScript::Action>> Steps(const json& e) const {
    using Kind = InputScript::Kind;
    CheckFields(e);
    std::vector<std::pair<long, InputScript::Action>> out;
    // A held value with "frames" lets go by itself after that many frames.
    auto holdFor = [&](InputScript::Action a) {
      long n = Frames(e, 0);
      out.push_back({0, a});
      // An action that is itself a release gets no second step. The value is zeroed too, since an
      // axis goes by value and not by held.
      if (n > 0 && a.held) {
        a.held = false;
        a.value = 0;
        out.push_back({n, a});
      }
    };
    if (e.contains("axis")) {
      if (!e["axis"].is_string()) Fail("'axis' must name an axis");
      if (!e.contains("value") || !e["value"].is_number()) Fail("'axis' needs a number 'value'");
      InputScript::Action a = Make(Kind::Axis, e["axis"].get<std::string>());
      if (!Input::IsAxisName(a.name)) Fail("unknown axis '" + a.name + "' (known: 'Mouse X', 'Mouse Y')");
      a.value = e["value"].get<float>();
      // Setting an axis to 0 is already letting go, so "frames" adds nothing to it.
      a.held = a.value != 0;
      holdFor(a);
    } else if (e.contains("button")) {
      if (!e["button"].is_string()) Fail("'button' must name a button");
      InputScript::Action a = Make(Kind::Button, e["button"].get<std::string>());
      if (!Input::IsButtonName(a.name)) Fail("unknown button '" + a.name + "' (known: 'Fire1', 'Fire2')");
      a.held = Held(e);
      holdFor(a);
    } else if (e.contains("key")) {
      if (!e["key"].is_string()) Fail("'key' must name a key");
      InputScript::Action a = Make(Kind::Key, e["key"].get<std::string>());
      a.key = static_cast<int>(Input::KeyFromName(a.name));
      // 0 is KeyCode::None, which KeyFromName returns for a name it does not know.
      if (a.key == 0) Fail("unknown key '" + a.name + "'");
      a.held = Held(e);
      holdFor(a);
    } else if (e.contains("click")) {
      Vector2 p = Point(e["click"], "click");
      // Press and release fall on successive frames, so the game sees one frame of the button
      // held.
      out.push_back({0, PointerAt(p, true)});
      out.push_back({1, PointerAt(p, false)});
    } else if (e.contains("drag")) {
      const json& d = e["drag"];
      if (!d.is_array() || d.size() != 2) Fail("'drag' needs [[x0, y0], [x1, y1]]");
      Vector2 from = Point(d[0], "drag"), to = Point(d[1], "drag");
      // One action that works out its position each frame, so a long drag costs no memory.
      InputScript::Action a = PointerAt(from, true);
      a.kind = Kind::Drag;
      a.to = {to.x, to.y, 0};
      a.frames = Frames(e, 10);
      out.push_back({0, a});
    } else if (e.contains("pointer")) {
      // A pointer event without "held" only moves the mouse, unlike buttons and keys, where a
      // missing "held" means pressed.
      bool held = e.contains("held") ? Held(e) : false;
      out.push_back({0, PointerAt(Point(e["pointer"], "pointer"), held)});
    } else if (e.contains("touch")) {
      // The range is checked before the conversion to int below, which would not report an
      // overflow.
      if (!e["touch"].is_number_unsigned() || e["touch"].get<unsigned long long>() > INT_MAX)
        Fail("'touch' must be a finger number from 0");
      if (!e.contains("position")) Fail("'touch' needs a 'position'");
      InputScript::Action a = Make(Kind::Touch);
      a.finger = e["touch"].get<int>();
      Vector2 p = Point(e["position"], "position");
      a.vector = {p.x, p.y, 0};
      if (e.contains("down") && !e["down"].is_boolean()) Fail("'down' must be true or false");
      a.held = !e.contains("down") || e["down"].get<bool>();
      a.fromTop = fromTop;
      out.push_back({0, a});
    } else if (e.contains("acceleration")) {
      const json& v = e["acceleration"];
      if (v.is_null()) {
        out.push_back({0, Make(Kind::ClearAcceleration)});
      } else {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
          Fail("'acceleration' needs [x, y, z] in g, or null");
        InputScript::Action a = Make(Kind::Acceleration);
        a.vector = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        out.push_back({0, a});
      }
    } else if (e.contains("focus")) {
      if (!e["focus"].is_boolean()) Fail("'focus' must be true or false");
      InputScript::Action a = Make(Kind::Focus);
      a.held = e["focus"].get<bool>();
      out.push_back({0, a});
    } else {
      Fail("names none of axis, button, key, click, drag, pointer, touch, acceleration, focus");
    }
    return out;
  }
};

}  // namespace

// The path also serves as the file name in every message from LoadText.
void InputScript::LoadFile(const std::string& path) {
  std::error_code ec;
  // A directory opens as a stream and then reads as nothing.
  if (std::filesystem::is_directory(path, ec)) throw std::runtime_error(path + ": cannot be read (it is a directory)");
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  LoadText(text.str(), path);
}

void InputScript::LoadText(const std::string& text, const std::string& file) {
  json doc;
  // Where the parser has got to, to name the event and field of a number too big to read.
  int event = -1;
  std::string field;
  bool inEvents = false;
  // Depth 1 holds the top-level keys, depth 2 the event objects inside the list and depth 3 the
  // fields of an event. The counter starts at -1, so the first event is 0, as in Parser's
  // messages. Returning true keeps every value in the document.
  auto track = [&](int depth, json::parse_event_t what, json& parsed) {
    if (what == json::parse_event_t::key && depth == 1) inEvents = parsed == "events";
    if (what == json::parse_event_t::object_start && depth == 2 && inEvents) ++event, field.clear();
    if (what == json::parse_event_t::key && depth == 3 && inEvents) field = parsed.get<std::string>();
    return true;
  };
  try {
    doc = json::parse(text, track);
  } catch (const json::parse_error& e) {
    // Keep nlohmann's "parse error at line L, column C: ..." without its exception tag.
    std::string what = e.what();
    // nlohmann messages start with a tag in brackets; +2 skips the closing bracket and the space
    // after it.
    throw std::runtime_error(file + ": not valid JSON (" + what.substr(what.find(']') + 2) + ")");
  } catch (const json::out_of_range& e) {
    std::string what = e.what();
    what = what.substr(what.find(']') + 2);
    // A number such as 1e999 as the "value" of the third event is reported as event 2 with that
    // field's name. Outside the events the general message below is used.
    if (event >= 0 && !field.empty())
      throw std::runtime_error(file + ": event " + std::to_string(event) + ": '" + field + "' is out of range (" + what + ")");
    throw std::runtime_error(file + ": not valid JSON (" + what + ")");
  }
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
    throw std::runtime_error(file + ": needs an object with an \"events\" list");
  Parser parser;
  if (doc.contains("origin")) {
    std::string origin = doc["origin"].is_string() ? doc["origin"].get<std::string>() : "";
    if (origin != "bottom-left" && origin != "top-left")
      throw std::runtime_error(file + ": 'origin' must be \"bottom-left\" or \"top-left\"");
    // Must be known before the loop, as each pointer and touch action takes a copy.
    parser.fromTop = origin == "top-left";
  }
  std::vector<Event> events;
  int index = 0;
  for (const json& e : doc["events"]) {
    parser.where = file + ": event " + std::to_string(index++);
    if (!e.is_object()) parser.Fail("must be an object");
    Event ev;
    if (e.contains("frame")) {
      ev.frame = parser.WholeFrames(e["frame"], "frame", 0);
    } else if (e.contains("time")) {
      if (!e["time"].is_number() || !(e["time"].get<double>() >= 0)) parser.Fail("'time' must be a number of seconds from 0");
      ev.time = e["time"].get<double>();
    } else {
      parser.Fail("needs a 'frame' (whole number from 0) or a 'time' (seconds from 0)");
    }
    ev.steps = parser.Steps(e);
    events.push_back(std::move(ev));
  }
  // Every check has passed by now; an exception above leaves the previous replay untouched. Frame
  // -1 makes the first Step frame 0.
  events_ = std::move(events);
  scheduled_.clear();
  frame_ = -1;
  elapsed_ = 0;
}

void InputScript::Step() {
  // With nothing left to play, the frame count and the clock stand still.
  if (events_.empty() && scheduled_.empty()) return;
  ++frame_;
  // The first frame's delta is left out, so time 0 is the first frame itself.
  if (frame_ > 0) elapsed_ += Time::unscaledDeltaTime();
  for (auto it = events_.begin(); it != events_.end();) {
    // Compares with <= because a time seldom falls exactly on a frame: at 0.02 s a frame, an event
    // at 0.05 runs on frame 3. The small margin absorbs the rounding of the summed deltas.
    bool due = it->frame >= 0 ? it->frame <= frame_ : it->time <= elapsed_ + 1e-6;
    if (!due) {
      ++it;
      continue;
    }
    // An event due on frame 10 with offsets 0 and 5 is scheduled for frames 10 and 15. The running
    // number records the order of arrival.
    for (auto& [offset, action] : it->steps) scheduled_.push_back({frame_ + offset, scheduledCount_++, action});
    it = events_.erase(it);
  }
  // std::sort does not keep equal elements in order, so the running number settles actions on the
  // same frame; events due together thus run in file order.
  std::sort(scheduled_.begin(), scheduled_.end(),
            [](const Pending& a, const Pending& b) { return a.frame != b.frame ? a.frame < b.frame : a.order < b.order; });
  auto end = scheduled_.begin();
  // Unfinished actions wait here because adding to scheduled_ during the walk could invalidate
  // `end` and the reference p.
  std::vector<Pending> again;
  while (end != scheduled_.end() && end->frame <= frame_) {
    Pending& p = *end++;
    if (Apply(p)) {
      // The copy keeps its order number and its step count, so a drag resumes where it was and
      // keeps its place among the next frame's actions.
      ++p.frame;
      again.push_back(p);
    }
  }
  scheduled_.erase(scheduled_.begin(), end);
  scheduled_.insert(scheduled_.end(), again.begin(), again.end());
}

bool InputScript::Finished() const { return events_.empty() && scheduled_.empty(); }

// Returns true when the action must run again on the next frame, which only a drag asks for.
bool InputScript::Apply(Pending& pending) {
  const Action& a = pending.action;
  // With a height of 720, a y of 100 from the top becomes 620 from the bottom. Points already
  // given from the bottom pass through.
  auto screen = [&](Vector3 v) { return Vector2(v.x, a.fromTop ? Input::screenHeight() - v.y : v.y); };
  Vector2 p = screen(a.vector);
  switch (a.kind) {
    case Kind::Axis: Input::ScriptAxis(a.name, a.value); break;
    case Kind::Button: Input::ScriptButton(a.name, a.held); break;
    case Kind::Key: Input::ScriptKey(static_cast<KeyCode>(a.key), a.held); break;
    case Kind::Pointer: Input::ScriptPointer(p, a.held); break;
    case Kind::Touch: Input::ScriptTouch(a.finger, p, a.held); break;
    case Kind::Acceleration: Input::ScriptAcceleration(a.vector); break;
    case Kind::ClearAcceleration: Input::ClearScriptAcceleration(); break;
    case Kind::Focus: Engine::NotifyFocus(a.held); break;
    case Kind::Drag: {
      // Pressed at the start, then `frames` steps to the end, released on the frame after.
      long i = pending.step++;
      // With 10 frames, i = 0 presses at the start, 1 to 10 move to the end and 11 releases there:
      // 12 frames in all.
      if (i > a.frames) {
        Input::ScriptPointer(screen(a.to), false);
        return false;
      }
      Vector2 from(a.vector.x, a.vector.y), to(a.to.x, a.to.y);
      // The cast keeps the fraction, which integer division would cut to 0 until the last step: i
      // = 5 of 10 is halfway.
      Vector2 at = i == 0 ? from : Vector2::Lerp(from, to, float(i) / a.frames);
      Input::ScriptPointer(screen({at.x, at.y, 0}), true);
      return true;
    }
  }
  return false;
}

}  // namespace engine
