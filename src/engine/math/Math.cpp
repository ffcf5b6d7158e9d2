/*
 * Implements the engine's scalar, vector and rotation helpers as stateless functions; the damped
 * followers keep their running velocity in the caller's variable. Angle versions reduce to the
 * plain ones by replacing the target with current plus the shortest signed turn. Degenerate input,
 * such as a zero direction, is caught before a division and given a defined result. Rotation
 * builders normalise their input directions, so callers may pass any length.
 */
#include "engine/math/Math.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this squared length a vector counts as zero: its direction would be noise.
constexpr float kTinySqr = 1e-10f;

// These overload pairs let the one spring template below serve both floats and vectors.
float ClampLength(float v, float maxLength) { return Clamp(v, -maxLength, maxLength); }
Vector3 ClampLength(Vector3 v, float maxLength) { return ClampMagnitude(v, maxLength); }
float Along(float a, float b) { return a * b; }
float Along(Vector3 a, Vector3 b) { return Dot(a, b); }

// A critically damped spring, with the usual cubic approximation of exp(-x) for the decay.
template <typename T>
T SmoothDampStep(T current, T target, T& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Also keeps velocity untouched on a paused frame.
    if (deltaTime <= 0.0f) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(smoothTime, 0.0001f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the gap limits the speed. With current 0, target 10, maxSpeed 4 and smoothTime 0.5,
    // change is -2, so this step's spring aims at 2 instead of 10.
    const T change = ClampLength(current - target, maxSpeed * smoothTime);
    const T temp = (velocity + omega * change) * deltaTime;
    // Must follow temp, which needs the old velocity.
    velocity = (velocity - omega * temp) * decay;
    T output = (current - change) + (change + temp) * decay;
    // The approximation can carry the value past the target; stop on it instead.
    if (Along(target - current, output - target) > 0.0f) {
        output = target;
        velocity = T(0.0f);
    }
    return output;
}

}  // namespace

// ---- Scalars ----

float LerpUnclamped(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    // Avoids 0 / 0. A reversed range still works: a = 10, b = 0, value = 2.5 gives 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    // Written as a negation so that a NaN length also returns 0.
    if (!(length > 0.0f)) return 0.0f;
    // floor, unlike truncation, carries negatives upward: -30 with length 360 gives -30 + 360 =
    // 330.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land a hair below zero or on length itself.
    if (wrapped < 0.0f || wrapped >= length) return 0.0f;
    return wrapped;
}

float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, so the turn is -20. Exactly 180 stays
    // positive.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, so the landing value can differ from current by whole turns.
    if (std::fabs(delta) <= maxDelta) return target;
    // The result is not wrapped: 350 toward 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    return SmoothDampStep(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // Following 10 from 350 chases 370, so the spring sees a gap of 20 rather than 340.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}

bool Approximately(float a, float b) {
    // The absolute floor takes over once both magnitudes are below 1; at 1000 the tolerance is
    // about 0.001.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    return std::fabs(b - a) <= tolerance;
}

// ---- Vectors ----

Vector3 Normalized(Vector3 v) {
    const float sqr = SqrMagnitude(v);
    return sqr < kTinySqr ? Vector3(0.0f) : v / std::sqrt(sqr);
}

Vector2 Normalized(Vector2 v) {
    const float sqr = SqrMagnitude(v);
    return sqr < kTinySqr ? Vector2(0.0f) : v / std::sqrt(sqr);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    // Comparing squares leaves the square root to vectors that are too long.
    return sqr > maxLength * maxLength ? v * (maxLength / std::sqrt(sqr)) : v;
}

Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    return sqr > maxLength * maxLength ? v * (maxLength / std::sqrt(sqr)) : v;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    const float sqr = SqrMagnitude(normal);
    if (sqr < kTinySqr) return v;
    // Dividing by the squared length lets normal have any length: v = (3, 4, 0) with normal (0, 2,
    // 0) loses 2 * normal and leaves (3, 0, 0).
    return v - normal * (Dot(v, normal) / sqr);
}

float Angle(Vector3 from, Vector3 to) {
    if (SqrMagnitude(from) < kTinySqr || SqrMagnitude(to) < kTinySqr) return 0.0f;
    // atan2 stays accurate near 0 and 180 where acos of the dot product does not.
    return std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * kRad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // The axis only picks the sign; the size is still the full angle between the directions, even
    // when they are not perpendicular to it.
    return Dot(Cross(from, to), axis) < 0.0f ? -angle : angle;
}

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}

Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 toTarget = target - current;
    const float distance = Magnitude(toTarget);
    // The zero test matters for a negative maxDelta, which would otherwise reach the division with
    // no distance.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + toTarget * (maxDelta / distance);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return SmoothDampStep(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

// ---- Rotations ----

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * kDeg2Rad, kWorldRight);
    const Quaternion qy = glm::angleAxis(y * kDeg2Rad, kWorldUp);
    const Quaternion qz = glm::angleAxis(z * kDeg2Rad, kWorldForward);
    // The rightmost factor acts first, and EulerAngles relies on this order.
    return qy * qx * qz;
}

Vector3 EulerAngles(Quaternion q) {
    // With M = Ry * Rx * Rz: row 1 is (cx sz, cx cz, -sx), column 2 is (sy cx, -sx, cy cx).
    // glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // The root is never negative, so pitch comes out within -90..90 before wrapping. Euler(100, 0,
    // 0) therefore reads back as about (80, 180, 180), the same rotation.
    const float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const float x = std::atan2(-m[2][1], cosX);
    float y = 0.0f;
    float z = 0.0f;
    // Near zero, the entries used for yaw and roll both shrink with cosX and their atan2 would be
    // noise.
    if (cosX > 1e-5f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: keep it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Repeat(x * kRad2Deg, 360.0f), Repeat(y * kRad2Deg, 360.0f), Repeat(z * kRad2Deg, 360.0f)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    if (unit == Vector3(0.0f)) return kIdentityRotation;
    return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return kIdentityRotation;
    const float cosAngle = Dot(a, b);
    // Near opposite directions both 1 + cos and the cross product approach zero, leaving nothing
    // reliable to normalise below.
    if (cosAngle < -0.999999f) {
        // Half a turn: any axis across `a` will do; prefer world up so a level direction stays level.
        Vector3 axis = Normalized(ProjectOnPlane(kWorldUp, a));
        // Reached when a itself points along world up or down.
        if (axis == Vector3(0.0f)) axis = kWorldRight;
        return glm::angleAxis(kPi, axis);
    }
    // The half-way quaternion: (1 + cos, sin * axis) normalised is the turn from a to b.
    const Vector3 c = Cross(a, b);
    // From +z to +x, cos is 0 and c is +y, giving (1, 0, 1, 0) before normalising: a 90 degree
    // yaw.
    return glm::normalize(Quaternion(1.0f + cosAngle, c.x, c.y, c.z));
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) return kIdentityRotation;
    const Vector3 right = Cross(Normalized(up), f);
    // Parallel or zero up leaves no usable right vector.
    if (SqrMagnitude(right) < kTinySqr) return FromToRotation(kWorldForward, f);
    const Vector3 r = Normalized(right);
    // Recomputing up from the other two makes the basis orthonormal even when the given up leans
    // toward forward.
    const Vector3 u = Cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion YawRotation(Vector3 forward) {
    if (forward.x * forward.x + forward.z * forward.z < kTinySqr) return kIdentityRotation;
    // x comes first because yaw is measured from +z toward +x: (1, 0, 1) gives 45 degrees.
    return glm::angleAxis(std::atan2(forward.x, forward.z), kWorldUp);
}

float QuatAngle(Quaternion a, Quaternion b) {
    const Quaternion d = glm::conjugate(a) * b;
    const float sinHalf = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // q and -q are the same rotation; the absolute value picks the shorter reading, so w = -1
    // gives 0 rather than 360.
    return 2.0f * std::atan2(sinHalf, std::fabs(d.w)) * kRad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = QuatAngle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // The fraction turns a limit into a blend: 30 of 90 degrees is t = 1/3. A negative limit
    // clamps to 0 and stays at from.
    return Slerp(from, to, maxDegrees / angle);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

}  // namespace engine
