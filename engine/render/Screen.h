#pragma once
// The size of the picture the game draws, in pixels. With a window it follows the
// window; headless runs keep the size asked for on the command line.
namespace engine::Screen {

int width();
int height();
void SetSize(int width, int height);

}  // namespace engine::Screen
