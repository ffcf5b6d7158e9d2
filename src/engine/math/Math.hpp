#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <limits>

namespace engine {

// World frame: y is up, +z is forward, +x is right (right = Cross(up, forward)).
// Angles are in degrees. A positive yaw about +y turns +z toward +x; a positive pitch about +x
// tips +z downward. Euler angles apply z first, then x, then y: q = qY * qX * qZ.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vector3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr Quaternion kIdentityRotation = glm::identity<Quaternion>();

// ---- Scalars ----

// Unlike std::clamp, a reversed range is not undefined: min wins.
inline float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
inline int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// Exact at both ends: t = 0 gives a and t = 1 gives b, bit for bit.
float LerpUnclamped(float a, float b, float t);
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value sits between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Wraps t into [0, length); 0 when length is not positive.
float Repeat(float t, float length);
// Shortest signed turn from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Steps toward target by at most maxDelta and lands on it exactly.
float MoveTowards(float current, float target, float maxDelta);
// As MoveTowards, but the short way round the circle.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Critically damped follow that never passes the target. velocity is the caller's running state.
// A step with no time (deltaTime <= 0) changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
// As SmoothDamp, but the short way round the circle; the result is not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);
// Equal within a relative 1e-6, or within 1e-6 of each other near zero.
bool Approximately(float a, float b);

// ---- Vectors ----

inline float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
inline float Dot(Vector2 a, Vector2 b) { return glm::dot(a, b); }
inline Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
inline float SqrMagnitude(Vector3 v) { return glm::dot(v, v); }
inline float SqrMagnitude(Vector2 v) { return glm::dot(v, v); }
inline float Magnitude(Vector3 v) { return glm::length(v); }
inline float Magnitude(Vector2 v) { return glm::length(v); }
inline float SqrDistance(Vector3 a, Vector3 b) { return SqrMagnitude(b - a); }
inline float Distance(Vector3 a, Vector3 b) { return Magnitude(b - a); }
inline float Distance(Vector2 a, Vector2 b) { return Magnitude(b - a); }
// Component-wise product.
inline Vector3 Scale(Vector3 a, Vector3 b) { return a * b; }

// Unit vector along v; a zero (or vanishingly short, below 1e-5) vector gives zero, never NaN.
Vector3 Normalized(Vector3 v);
Vector2 Normalized(Vector2 v);
// v shortened to at most maxLength.
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector2 ClampMagnitude(Vector2 v, float maxLength);
// v with its part along normal removed; v itself when normal is zero.
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
// Unsigned angle between two directions in [0, 180]; 0 when either is zero.
float Angle(Vector3 from, Vector3 to);
// Angle(from, to), signed in the sense of AngleAxis about axis: SignedAngle(forward, right, up) is +90.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);

// ---- Rotations ----

Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// Inverse of Euler, each angle in [0, 360). At pitch ±90 the roll is folded into the yaw.
Vector3 EulerAngles(Quaternion q);
// A zero axis gives the identity.
Quaternion AngleAxis(float degrees, Vector3 axis);
// Shortest turn carrying direction from onto direction to; opposite directions turn about world up
// where they can.
Quaternion FromToRotation(Vector3 from, Vector3 to);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be. A zero forward
// gives the identity; a forward parallel to up is reached by the shortest turn from +z.
Quaternion LookRotation(Vector3 forward, Vector3 up = kWorldUp);
// Heading only: turns about world up to face the xz part of forward; identity when that part is zero.
Quaternion YawRotation(Vector3 forward);

inline Vector3 Rotate(Quaternion q, Vector3 v) { return q * v; }
inline Vector3 Forward(Quaternion q) { return q * kWorldForward; }
inline Vector3 Right(Quaternion q) { return q * kWorldRight; }
inline Vector3 Up(Quaternion q) { return q * kWorldUp; }

// Angle in degrees of the turn between two rotations, in [0, 180].
float QuatAngle(Quaternion a, Quaternion b);
// Turns from toward to by at most maxDegrees, landing on to exactly.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// Shortest-path interpolation, t clamped to 0..1.
Quaternion Slerp(Quaternion a, Quaternion b, float t);

}  // namespace engine
