/*
 * Keeps the game's clocks as file-level state. BeginFrame advances them and adds the capped,
 * scaled frame time to a debt, which TakeFixedStep pays off one fixed step at a time. Between
 * BeginFixedStep and EndFixedStep, time() and deltaTime() answer from the fixed clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::Time {
namespace {
double gameTime = 0;
double fixedTime = 0;
double realTime = 0;
double fixedOwed = 0;  // scaled time not yet covered by fixed steps
float delta = 0;
float unscaledDelta = 0;
float scale = 1;
long frames = 0;
bool inFixed = false;
}  // namespace

double time() { return inFixed ? fixedTime : gameTime; }
float deltaTime() { return inFixed ? fixedDeltaTime : delta; }
float unscaledDeltaTime() { return unscaledDelta; }
double realtimeSinceStartup() { return realTime; }
float timeScale() { return scale; }
void SetTimeScale(float s) { scale = std::max(0.0f, s); }
long frameCount() { return frames; }
bool inFixedStep() { return inFixed; }

void BeginFrame(float realDelta) {
  ++frames;
  unscaledDelta = realDelta;
  realTime += realDelta;
  // The cap comes before the scale: a 1 s hitch at scale 0.5 adds about 0.167 s.
  delta = std::min(realDelta, maximumDeltaTime) * scale;
  gameTime += delta;
  fixedOwed += delta;
}

bool TakeFixedStep() {
  // The tolerance lets a debt that rounding left just short of a step still count as one.
  if (fixedOwed < fixedDeltaTime - 1e-7) return false;
  fixedOwed -= fixedDeltaTime;
  return true;
}

void BeginFixedStep() {
  inFixed = true;
  fixedTime += fixedDeltaTime;
}
void EndFixedStep() { inFixed = false; }

void Reset() {
  gameTime = fixedTime = realTime = fixedOwed = 0;
  delta = unscaledDelta = 0;
  scale = 1;
  frames = 0;
  inFixed = false;
}

}  // namespace engine::Time
