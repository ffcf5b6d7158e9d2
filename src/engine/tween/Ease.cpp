/*
 * Computes eased progress from one ease-in formula per family. EvaluateEase settles the ends and
 * Linear first, then splits the enum value into a family and a variant, mirroring the ease-in
 * curve for Out and joining two halves for InOut.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.hpp"

namespace engine {
namespace {

// The order must match the families in Ease, because the index is cast straight to this type.
enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The ease-in curve of a family; Out and InOut are built from it.
float In(Family family, float t) {
    switch (family) {
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Sine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Family::Expo:
            return std::exp2(10.0f * t - 10.0f);
        case Family::Circ:
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Family::Back: {
            constexpr float overshoot = 1.70158f;
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        }
        case Family::Elastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Family::Bounce:
            return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN reads as the start
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;
    // InOutCubic is 6, so index is 5: 5 / 3 picks Cubic and 5 % 3 picks InOut.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return 1.0f - In(family, 1.0f - t);
        default:
            // InOutQuad at 0.75 takes the second half: In(0.5) is 0.25, halved to 0.125, giving
            // 0.875.
            return t < 0.5f ? In(family, 2.0f * t) * 0.5f : 1.0f - In(family, 2.0f - 2.0f * t) * 0.5f;
    }
}

}  // namespace engine
