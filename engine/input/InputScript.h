#pragma once
// Replays a file of timed input events (docs/input-script.md) into the scripted
// input, one frame at a time.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class InputScript {
 public:
  void LoadFile(const std::string& path);
  void LoadText(const std::string& json, const std::string& file);
  // Applies every event due at this frame; called once per frame.
  void Step();
  bool Finished() const;

  enum class Kind { Axis, Button, Key, Pointer, Touch, Acceleration, ClearAcceleration, Drag, Focus };
  struct Action {
    Kind kind = Kind::Axis;
    std::string name;  // axis or button name
    int key = 0;
    float value = 0;
    bool held = false;
    int finger = 0;
    Vector3 vector;  // pointer position, or acceleration
    bool fromTop = false;  // y counts down from the top of the screen
    Vector3 to;       // where a drag ends
    long frames = 0;  // how many frames a drag moves for
  };

 private:
  struct Event {
    long frame = -1;   // due at this frame, or
    double time = -1;  // at this many seconds of real time from the first frame
    std::vector<std::pair<long, Action>> steps;  // frame offsets from the moment it is due
  };
  struct Pending {
    long frame;  // absolute
    long order;  // when it was scheduled, so actions due together keep file order
    Action action;
    long step = 0;  // how far a drag has got
  };
  // Applies the action; returns true when it has another step due on the next frame.
  bool Apply(Pending& p);

  std::vector<Event> events_;  // in file order, none applied yet
  std::vector<Pending> scheduled_;
  long scheduledCount_ = 0;
  long frame_ = -1;
  double elapsed_ = 0;
};

}  // namespace engine
