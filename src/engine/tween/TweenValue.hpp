#pragma once

#include <cstdint>

#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// What a tween animates; decides how two values are blended.
enum class ValueKind : std::uint8_t { None, Float, Vector3, Color, Quaternion };

// A tweened value of any kind, as up to four floats; the tween's kind says how to read it.
struct TweenValue {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    TweenValue() = default;
    explicit TweenValue(float value) : x(value) {}
    explicit TweenValue(const Vector3& value) : x(value.x), y(value.y), z(value.z) {}
    explicit TweenValue(const Color& value) : x(value.r), y(value.g), z(value.b), w(value.a) {}
    explicit TweenValue(const Quaternion& value) : x(value.x), y(value.y), z(value.z), w(value.w) {}

    void Get(float& out) const { out = x; }
    void Get(Vector3& out) const { out = Vector3(x, y, z); }
    void Get(Color& out) const { out = Color(x, y, z, w); }
    void Get(Quaternion& out) const { out = Quaternion(w, x, y, z); }

    static constexpr ValueKind KindOf(float) { return ValueKind::Float; }
    static constexpr ValueKind KindOf(const Vector3&) { return ValueKind::Vector3; }
    static constexpr ValueKind KindOf(const Color&) { return ValueKind::Color; }
    static constexpr ValueKind KindOf(const Quaternion&) { return ValueKind::Quaternion; }
};

}  // namespace engine
