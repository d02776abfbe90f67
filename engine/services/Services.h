#pragma once
// Puts the platform services into the frame: window focus and minimising become
// application notices, and a scene change ends the busy indicator.
namespace engine {

void RegisterServices();

}  // namespace engine
