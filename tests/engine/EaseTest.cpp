/*
 * Checks the easing curves through EvaluateEase: exact ends, no jumps close to them, known sample
 * values and the symmetry between the variants of a family. The loops cast plain integers to Ease,
 * so they rely on the enumerators running from 0 to kEaseCount - 1 without gaps, and they cover a
 * newly added curve by themselves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.hpp"

using namespace engine;

namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        // Compared exactly, not nearly: a curve that ends a hair off 1 would leave a finished
        // tween beside its target.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Outside 0..1 the curve holds its ends.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, CurvesAreContinuousNearTheirEnds) {
    // A curve that jumps at an end (a missing special case, a wrong sign) shows up here.
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        // The tolerance is far wider than the step because some curves are steep or start slightly
        // off: InExpo is about 2^-10, or 0.001, just after 0.
        EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

struct EaseSample {
    Ease ease;
    float t;
    float expected;
};

class EaseShapeTest : public ::testing::TestWithParam<EaseSample> {};

TEST_P(EaseShapeTest, MatchesTheCurve) {
    const EaseSample& sample = GetParam();
    EXPECT_NEAR(EvaluateEase(sample.ease, sample.t), sample.expected, 1e-4f);
}

// Results may leave 0..1: InBack dips to -0.0877 at its middle and OutElastic overshoots to 1.25.
// As a worked sample, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Samples, EaseShapeTest,
    ::testing::Values(EaseSample{Ease::Linear, 0.3f, 0.3f}, EaseSample{Ease::InQuad, 0.5f, 0.25f},
                      EaseSample{Ease::OutQuad, 0.5f, 0.75f}, EaseSample{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseSample{Ease::InOutQuad, 0.5f, 0.5f}, EaseSample{Ease::InCubic, 0.5f, 0.125f},
                      EaseSample{Ease::OutCubic, 0.5f, 0.875f}, EaseSample{Ease::InQuart, 0.5f, 0.0625f},
                      EaseSample{Ease::InQuint, 0.5f, 0.03125f}, EaseSample{Ease::InSine, 0.5f, 0.29289f},
                      EaseSample{Ease::OutSine, 0.5f, 0.70711f}, EaseSample{Ease::InExpo, 0.5f, 0.03125f},
                      EaseSample{Ease::OutExpo, 0.5f, 0.96875f}, EaseSample{Ease::InOutExpo, 0.5f, 0.5f},
                      EaseSample{Ease::InCirc, 0.6f, 0.2f}, EaseSample{Ease::OutCirc, 0.4f, 0.8f},
                      EaseSample{Ease::InBack, 0.5f, -0.0876975f}, EaseSample{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseSample{Ease::OutBounce, 0.5f, 0.765625f}, EaseSample{Ease::InBounce, 0.5f, 0.234375f},
                      EaseSample{Ease::InOutBounce, 0.5f, 0.5f}, EaseSample{Ease::OutElastic, 0.1f, 1.25f},
                      EaseSample{Ease::InElastic, 0.9f, -0.25f}));

TEST(EaseTest, OutCurvesMirrorInCurves) {
    // Index 0 stands alone and the rest come in threes: in, out, in-out. Family 1 is therefore 4,
    // 5 and 6, and an enumerator put in out of this order breaks the pairing.
    for (int family = 0; family < (kEaseCount - 1) / 3; ++family) {
        const auto in = static_cast<Ease>(1 + family * 3);
        const auto out = static_cast<Ease>(2 + family * 3);
        const auto inOut = static_cast<Ease>(3 + family * 3);
        SCOPED_TRACE(family);
        for (const float t : {0.1f, 0.35f, 0.8f}) {
            // Out is In turned by half a circle: InQuad gives 0.25 at 0.5, so OutQuad gives 0.75
            // there.
            EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 1e-5f);
            // In-out is symmetric around its middle: 0.125 at 0.25 for the quadratic one goes with
            // 0.875 at 0.75.
            EXPECT_NEAR(EvaluateEase(inOut, t) + EvaluateEase(inOut, 1.0f - t), 1.0f, 1e-5f);
        }
    }
}

}  // namespace
