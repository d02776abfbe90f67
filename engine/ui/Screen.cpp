/*
 * Answers both frame dimensions by asking Input on each call; nothing is cached.
 */
#include "engine/ui/Screen.h"

#include "engine/input/Input.h"

namespace engine::Screen {
int width() { return Input::screenWidth(); }
int height() { return Input::screenHeight(); }
}  // namespace engine::Screen
