/*
 * Computes the interpolation, rounding, vector and rotation operations that are too long to
 * inline. Rotations are quaternions kept near unit length: builders start from a unit axis or end
 * in a normalisation, and so do the blends. Euler composes three AngleAxis turns, and eulerAngles
 * reads them back from the rotated axes. Vectors and quaternions too short to normalise give zero
 * or identity instead of a division by almost nothing. No state is kept here; SmoothDamp leaves
 * its velocity with the caller.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

namespace Mathf {
// Returning the target once it is within maxDelta prevents overshoot: from 9 towards 10 by 3 gives
// 10, not 12. A negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float Repeat(float v, float length) {
  float r = v - std::floor(v / length) * length;
  // A tiny negative v can round up to length itself after the shift, which would break the
  // half-open range.
  return r >= length ? 0.0f : r;
}
// From 350 to 10 the raw difference is -340, which Repeat turns into 20; from 10 to 350 it is 340,
// which becomes -20.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Follows a critically damped spring, so velocity must be carried from one call to the next. The
// polynomial approximates e^x without calling exp, and smoothTime has a floor because omega
// divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  return target + (change + temp) * exp;
}
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int RoundHalfAwayFromZero(float v) { return static_cast<int>(std::round(v)); }
// nearbyint obeys the current floating-point rounding mode; halves go to even because that is the
// default.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The tolerance is 8e-6 for magnitudes up to about 8, then grows with the larger operand, reaching
// 1e-4 at 100.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
}  // namespace Mathf

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector2{};
}
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  float m = v.magnitude();
  return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float m = v.magnitude();
  return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = d.magnitude();
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}
float Vector3::Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sq = onNormal.sqrMagnitude();
  if (sq < Mathf::Epsilon) return {};
  return onNormal * (Dot(v, onNormal) / sq);
}
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

// The right operand acts first: (a * b) * v turns v by b, then by a.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Holds for unit quaternions; another length would distort the vector, so normalise first.
Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < Mathf::Epsilon) return identity();
  return {x / m, y / m, z / m, w / m};
}

// The conjugate over the squared length, so it also inverts quaternions that are not of unit
// length.
Quaternion Quaternion::inverse() const {
  float n = x * x + y * y + z * z + w * w;
  if (n < Mathf::Epsilon) return identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  // Roll about z first, then pitch about x, then yaw about y: q = qy * qx * qz.
  return AngleAxis(yaw, Vector3::up()) * AngleAxis(pitch, Vector3::right()) * AngleAxis(roll, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  // A quaternion stores half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {
float Wrap360(float degrees) {
  float r = Mathf::Repeat(degrees, 360.0f);
  // Values a hair below 360 print as 360 and break [0, 360).
  return r >= 359.9999f ? 0.0f : r;
}

Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Columns r, u, f of the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace equals 4w² - 1. Each branch solves for a component that is safely away from zero,
  // with s four times that component, because the other three are divided by s. Identity has trace
  // 3, so s is 4 and w is 1; a half turn about y has trace -1 and takes the m11 branch, giving y =
  // 1.
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  Vector3 right = q * Vector3::right();
  Vector3 up = q * Vector3::up();
  Vector3 fwd = q * Vector3::forward();
  // Forward is unaffected by roll, and a positive pitch tips it down, hence the minus sign. The
  // clamp keeps asin from returning NaN after rounding.
  float sinPitch = Mathf::Clamp(-fwd.y, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.99999f) {
    yaw = std::atan2(fwd.x, fwd.z);
    roll = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: roll and yaw share an axis; put it all in yaw.
    roll = 0.0f;
    yaw = std::atan2(-right.z, right.x);
  }
  // asin yields a pitch within 90 degrees of level, so other angles may come back than went in:
  // Euler(100, 0, 0) reads as (80, 180, 180), the same rotation.
  return {Wrap360(pitch * Mathf::Rad2Deg), Wrap360(yaw * Mathf::Rad2Deg), Wrap360(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Forward is parallel to up: any right vector perpendicular to forward serves.
    r = Vector3::Cross(Vector3::forward(), f);
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();
  }
  r = r.normalized();
  // f and r are perpendicular unit vectors, so u already has length 1.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Opposite directions have a cross product near zero and so no axis; a half turn about some
  // perpendicular serves. The second choice covers a lying along x.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // With unit inputs the cross product has length sin and d is cos of the angle, so normalising
  // (c, 1 + d) gives the half-angle form without trigonometry.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. Angles below about
  // 0.16 degrees read as 0, and RotateTowards then returns its target.
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
               a.w + (sign * b.w - a.w) * t};
  return q.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  Quaternion qa = a.normalized(), qb = b.normalized();
  float d = Dot(qa, qb);
  if (d < 0.0f) {
    // Negating qb keeps its rotation but makes the blend take the shorter arc.
    qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    d = -d;
  }
  // Near-equal rotations make sin(theta) approach zero, and the weights below divide by it.
  if (d > 0.9995f) return Lerp(qa, qb, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb}
      .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The angle sets the fraction: 30 degrees allowed out of 90 gives t = 1/3. The cap at 1 stops it
  // at the target.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
