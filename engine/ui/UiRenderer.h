#pragma once
// Draws a UiDrawList with OpenGL 3.3 core (or GLES 3) into the bound framebuffer.
#include <memory>
#include <string>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiBatches.h"

namespace engine {

class Shader;
class UiDrawList;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  // Needs a current GL context.
  bool Init(std::string& error);
  // Pictures the atlas holds come from its pages; with none, each from its own texture.
  // `plain` draws what only samples solid white with its colour alone and leaves out what
  // only samples clear texels (the same pixels, less work for a software GL).
  void Draw(const UiDrawList& list, int width, int height, UiAtlas* atlas = &UiAtlas::Shared(), bool plain = true);
  // Draw calls of the last frame drawn.
  int drawCalls() const { return drawCalls_; }

 private:
  std::unique_ptr<Shader> shader_, plain_;
  UiBatches batches_;
  unsigned vao_ = 0, vbo_ = 0;
  unsigned context_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
