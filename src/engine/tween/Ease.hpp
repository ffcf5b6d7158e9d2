#pragma once

#include <cstdint>

namespace engine {

// Easing curves: Linear, then each family as In, Out, InOut.
// clang-format off
enum class Ease : std::uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in 0..1. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1;
// Back and Elastic leave 0..1 in between.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
