/*
 * Builds glm matrices from a Transform, either by multiplying local matrices up the parent chain
 * or from its world position and rotation.
 */
#include "engine/render/Convert.h"

#include "engine/core/Object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 WorldMatrix(const Transform& t) {
  // Applied right to left: scale, then rotation, then translation.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), ToGlm(t.localPosition())) * glm::mat4_cast(ToGlm(t.localRotation())) *
                    glm::scale(glm::mat4(1.0f), ToGlm(t.localScale()));
  return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

glm::mat4 PoseMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), ToGlm(t.position())) * glm::mat4_cast(ToGlm(t.rotation()));
}

}  // namespace engine
