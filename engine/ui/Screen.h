#pragma once
// The size of the frame in pixels (the window's drawable, or the headless default).
namespace engine::Screen {
int width();
int height();
}  // namespace engine::Screen
