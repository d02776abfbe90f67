/*
 * Uploads a draw list's batched vertices into one buffer and issues one GL call per batch,
 * switching between a sampling shader and a plain one. Init has to succeed before Draw does
 * anything. The GL objects belong to the context generation Init records.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiShaderSources.h"

namespace engine {

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
  // Names from an earlier context could belong to other objects in the present one, so they are
  // deleted only while their own context generation is current.
  if (!vao_ || context_ != Window::ContextGeneration() || !Window::Current()) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string& error) {
  auto shader = std::make_unique<Shader>(), plain = std::make_unique<Shader>();
  if (!shader->Build(UiShaderSource, "ui.vert", "ui.frag", error)) return false;
  if (!plain->Build(UiShaderSource, "ui.vert", "ui-plain.frag", error)) return false;
  // Stored only after both have built: a failed first Init leaves shader_ null, and Draw returns
  // early.
  shader_ = std::move(shader);
  plain_ = std::move(plain);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so vbo_ must be bound first.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);
  context_ = Window::ContextGeneration();
  return true;
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height, UiAtlas* atlas, bool plain) {
  drawCalls_ = 0;
  if (list.vertices().empty() || !shader_) return;
  const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
  shader_->Use();
  shader_->Set("uScreen", screen);
  shader_->Set("uTexture", 0);
  // Matches the sampling shader put in use above, so a frame without plain draws never switches.
  bool plainNow = false, plainReady = false;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  batches_.Build(list, atlas, plain && atlas);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches_.vertices().size() * sizeof(UiVertex)),
               batches_.vertices().data(), GL_STREAM_DRAW);
  for (const UiBatches::Draw& d : batches_.commands()) {
    if (d.plain != plainNow) {
      (d.plain ? plain_ : shader_)->Use();
      // Uniforms belong to their program, so the plain shader needs its own screen size, set once
      // per Draw after its first Use.
      if (d.plain && !plainReady) plain_->Set("uScreen", screen);
      plainReady = plainReady || d.plain;
      plainNow = d.plain;
    }
    if (d.plain) {
      // samples nothing: no texture to bind
    } else if (d.texture) {
      d.texture->GlTexture();
    } else {
      atlas->Bind(d.page);
    }
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
  }
  glBindVertexArray(0);
  // Counts batches, not the list's commands; it stays 0 when Draw returns early.
  drawCalls_ = static_cast<int>(batches_.commands().size());
}

}  // namespace engine
