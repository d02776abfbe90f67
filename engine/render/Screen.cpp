/*
 * Keeps one process-wide picture size, 1280 by 720 until SetSize, never below one pixel.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine::Screen {
namespace {
int w = 1280;
int h = 720;
}  // namespace

int width() { return w; }
int height() { return h; }
void SetSize(int width, int height) {
  w = std::max(width, 1);
  h = std::max(height, 1);
}

}  // namespace engine::Screen
