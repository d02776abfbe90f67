#pragma once
// Watches one run of the combat scene from outside: when the attempt was decided and
// how, and the figures a report of it gives (`--until-decided`, `--report FILE`).
#include <string>

namespace game {

class RunReport {
 public:
  enum class Outcome { Undecided, Complete, Over };

  // After every frame: notes the scene's start and the frame the attempt was decided.
  void Frame();
  Outcome outcome() const { return outcome_; }
  bool decided() const { return outcome_ != Outcome::Undecided; }
  // {"level", "outcome", "time", "kills", "shots", "hits", "health", "coins", "stars"}
  std::string Json() const;

 private:
  bool started_ = false;
  double startTime_ = 0.0;
  double decidedAt_ = 0.0;
  Outcome outcome_ = Outcome::Undecided;
};

}  // namespace game
