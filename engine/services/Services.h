#pragma once
// Puts the platform services into the frame: window focus and minimising become
// application notices.
namespace engine {

void RegisterServices();

}  // namespace engine
