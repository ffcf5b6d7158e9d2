/*
 * Defines a colour value type whose blending and arithmetic treat alpha like any other channel.
 * Results are returned by value and never clamped, so sums can leave the nominal range. The named
 * constants are declared inside the struct but defined after it, because a constexpr object needs
 * its type complete.
 */
#pragma once

#include "engine/math/Math.hpp"

namespace engine {

// An RGBA colour, channels nominally 0..1; alpha 1 is opaque. A default colour is clear (all zero).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Three arguments give an opaque colour, unlike the default constructor, whose alpha is 0.
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    // Channel by channel, t clamped to 0..1.
    static Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
    // The engine:: prefix is needed because this member hides the free scalar function of the same
    // name.
    static Color LerpUnclamped(Color from, Color to, float t) {
        return {engine::LerpUnclamped(from.r, to.r, t), engine::LerpUnclamped(from.g, to.g, t),
                engine::LerpUnclamped(from.b, to.b, t), engine::LerpUnclamped(from.a, to.a, t)};
    }

    // Exact comparison per channel, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha is subtracted too: red - green gives (1, -1, 0, 0).
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well: white * 0.5f is half transparent, not an opaque gray.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color gray;
    static const Color clear;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
