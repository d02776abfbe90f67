#pragma once
// Game clock (scaled, from application start), real clock, frame time, fixed step, time scale.

namespace engine::Time {

inline constexpr float fixedDeltaTime = 0.02f;
inline constexpr float maximumDeltaTime = 0.3333f;

// Scaled seconds since start; inside a fixed step, the fixed step's own time.
double time();
// Scaled frame time (0 while paused); inside a fixed step, the fixed step.
float deltaTime();
float unscaledDeltaTime();
// Real seconds since start (in headless runs, the sum of the fixed frame times).
double realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
long frameCount();
bool inFixedStep();

// Driven by the engine's frame loop.
void BeginFrame(float realDelta);
// True while the game clock owes a fixed step; takes it off the account.
bool TakeFixedStep();
void BeginFixedStep();
void EndFixedStep();
void Reset();

}  // namespace engine::Time
