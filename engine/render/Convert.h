#pragma once
// Between the game's maths types and glm, which the renderer works in.
#include "engine/core/Math.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

inline glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }
inline glm::quat ToGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline glm::vec4 ToGlm(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// The object's local-to-world matrix, scale of every ancestor included.
glm::mat4 WorldMatrix(const Transform& t);
// Position and rotation only: what a camera or light uses.
glm::mat4 PoseMatrix(const Transform& t);

}  // namespace engine
