/*
 * Holds the value types for positions, rotations, colours and rectangles, with short operations
 * inline and longer ones only declared. Mathf comes first because the vector types call its
 * Clamp01 in their bodies. Quaternion builds on Vector3: multiplying a vector by a quaternion
 * turns it, and several builders take directions or axes as vectors. Equality on these types is
 * exact, so computed results are better compared with a tolerance, such as Approximately or a
 * distance.
 */
#pragma once
// Vectors, rotations and colours with the game's conventions: y up, forward +z,
// right +x (left-handed); Euler angles in degrees (pitch, yaw, roll) applied
// about z, then x, then y. Interpolation factors are clamped to [0, 1].
#include <cmath>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// A general tolerance for these functions, far larger than the machine epsilon of a float at 1.
inline constexpr float Epsilon = 1e-6f;

// The bounds must be in order. NaN fails both comparisons and passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Factors outside the range stop at the ends: Lerp(0, 10, 1.5) is 10, where LerpUnclamped gives
// 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Zero counts as positive, so the result is 1 or -1 and can be used directly as a direction.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// maxDelta is the largest step for this call; a speed per second must be multiplied by the frame
// time first.
float MoveTowards(float current, float target, float maxDelta);
// v wrapped into [0, length).
float Repeat(float v, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Turns the short way round and may return an angle outside [0, 360).
float LerpAngle(float a, float b, float t);
// velocity is both read and written: keep one variable per smoothed value and reset it when the
// value jumps, or the old motion carries on.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// Rounds towards negative infinity, so -0.5 gives -1 where a plain cast gives 0. As with the other
// conversions to int, v must fit in an int.
int FloorToInt(float v);
// Halves go away from zero (2.5 -> 3, -2.5 -> -3).
int RoundHalfAwayFromZero(float v);
// Halves go to the even neighbour, as the usual engine rounding does.
int RoundToInt(float v);
bool Approximately(float a, float b);
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Division is unguarded: a zero s gives infinities or NaN, unlike normalized, which returns zero
  // for a tiny vector.
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares components exactly; a vector holding NaN is unequal even to itself.
  bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; compare it with a squared distance, for example 25 for a range of 5.
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  // Shortens v to maxLength without turning it and leaves shorter vectors alone: (6, 8) limited to
  // 5 becomes (3, 4).
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
};
// Lets the scalar stand on the left as well; the member operator covers only the right.
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  bool operator==(const Vector3&) const = default;
  // No range check: an index other than 0 or 1 reads z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // A vector too short to have a direction normalises to zero.
  Vector3 normalized() const;

  // The constants are functions because a class cannot hold a constexpr static member of its own
  // type while it is still incomplete.
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments flips the sign. Cross(up, forward) is right, and
  // LookRotation relies on that to build its axes.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  // A t outside [0, 1] continues along the line beyond either end.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  // Multiplies axis by axis, which is how Transform applies and combines scales.
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  // Steps in a straight line by at most maxDelta and lands exactly on target, so comparing with
  // target can end a movement.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  // Unsigned angle in degrees between two directions.
  static float Angle(const Vector3& a, const Vector3& b);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // Removes the part of v along planeNormal, which need not be of unit length.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
};
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Quaternion {
  // The default is the identity rotation, not four zeros, because w starts at 1.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // Composition does not commute; for a child, parent rotation * local rotation gives the world
  // rotation.
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(const Vector3& v) const;
  // Exact on components: q and -q compare unequal though they turn vectors alike. Angle treats
  // them as equal.
  bool operator==(const Quaternion&) const = default;

  // Degrees (pitch, yaw, roll), each in [0, 360). The zero quaternion reads as (0, 0, 0).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  Quaternion inverse() const;

  static Quaternion Euler(float pitch, float yaw, float roll);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Forward along `forward`, up as close to `up` as possible. A zero direction gives identity.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // The shortest turn that takes one direction to the other; lengths do not matter, and a zero
  // vector gives identity.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q) { return q.inverse(); }
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Normalised linear interpolation along the shorter arc.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // Turns at an even rate along the shorter arc, where Lerp is cheaper but runs slightly faster in
  // the middle.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

struct Color {
  // Opaque white, so multiplying by a default colour changes nothing.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha as well as the colour channels, and does not clamp the result.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  static Color Lerp(const Color& a, const Color& b, float t);
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
};

// Screen or GUI rectangle.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  // The left and top-of-range edges differ: x and y are inside, x + width and y + height are not,
  // so touching rectangles never both claim a point. A zero or negative size contains nothing.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
