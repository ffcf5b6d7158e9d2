/*
 * Checks the engine's vector, scalar, stepping and rotation math against hand-worked values and
 * against rules that must hold over long runs of steps. Many tests walk a table of cases and name
 * the current row with SCOPED_TRACE, so a failure says which row it came from. The stepping tests
 * feed each result back in as the next input, along with the velocity where a function keeps one,
 * which brings out drift, overshoot and endless creeping that a single call would hide. Where
 * rotations may differ in sign or rounding they are compared by the angle between them, because a
 * quaternion and its negation turn things alike.
 */
#include "engine/math/Math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// The tolerance bounds each axis separately, not the distance between the points. The checks are
// non-fatal, so one failure still reports the other axes.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// QuatAngle is in degrees, so this allows a hundredth of a degree. Comparing components instead
// would reject q against -q.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_LT(QuatAngle(actual, expected), 0.01f);
}

const float kFrame = 1.0f / 60.0f;

// ---- Vectors ----

TEST(MathVectors, NormalizedGivesUnitOrZero) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // The second row is about 1.4e-6 long and must count as zero, since scaling it up to unit
    // length would turn rounding noise into a direction. The third has length 5, giving 3/5 and
    // 4/5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-6f, 0, -1e-6f}, {0, 0, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -2, 0}, {0, -1, 0}},
        {{1e4f, 1e4f, 0}, {0.70710678f, 0.70710678f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.x << "," << c.input.y << "," << c.input.z);
        ExpectNear(Normalized(c.input), c.expected);
    }
    // Compared exactly: a division by the zero length would give NaN, which equals nothing.
    EXPECT_EQ(Normalized(Vector2(0, 0)), Vector2(0, 0));
    EXPECT_NEAR(Magnitude(Normalized(Vector2(-5, 12))), 1.0f, 1e-6f);
}

TEST(MathVectors, AngleAndSignedAngle) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float expected;
    };
    // A zero vector on either side gives 0, not NaN. The last row is atan(1e-4) = 0.0057296
    // degrees; its cosine rounds to 1 in float, so an arccosine of the dot product would return 0
    // and miss the tolerance.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 90},   {{1, 0, 0}, {2, 0, 0}, 0},  {{1, 0, 0}, {-1, 0, 0}, 180},
        {{1, 1, 0}, {1, 0, 0}, 45},   {{0, 0, 0}, {1, 0, 0}, 0},  {{1, 0, 0}, {0, 0, 0}, 0},
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Angle(c.from, c.to), c.expected, 1e-4f);

    // Turning forward to right is a positive turn about up, like a positive yaw.
    EXPECT_NEAR(SignedAngle(kWorldForward, kWorldRight, kWorldUp), 90.0f, 1e-4f);
    // Reversing the target or the axis flips the sign, so callers must pass the axis they mean to
    // turn about.
    EXPECT_NEAR(SignedAngle(kWorldForward, -kWorldRight, kWorldUp), -90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(kWorldForward, kWorldRight, -kWorldUp), -90.0f, 1e-4f);
}

TEST(MathVectors, ProjectClampScale) {
    // The normal is not unit length, so the projection has to divide by its squared length: dot 8
    // / 4 = 2, times the normal removes 4 from y. Without the division it would remove 16.
    ExpectNear(ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    // A zero normal defines no plane, and the vector comes back unchanged.
    ExpectNear(ProjectOnPlane({3, 4, 5}, {0, 0, 0}), {3, 4, 5});
    // Length 10 is cut to 5 by halving each part, which keeps the direction. The next input has
    // length 1, under the limit, and must not be stretched.
    ExpectNear(ClampMagnitude(Vector3(0, 6, 8), 5), {0, 3, 4});
    ExpectNear(ClampMagnitude(Vector3(0, 0.6f, 0.8f), 5), {0, 0.6f, 0.8f});
    EXPECT_NEAR(Magnitude(ClampMagnitude(Vector2(3, 4), 1)), 1.0f, 1e-6f);
    ExpectNear(Scale({1, 2, 3}, {4, 5, -6}), {4, 10, -18});
    // The differences are 1, 2 and 2, so the squares add up to 9 and the distance is 3.
    EXPECT_FLOAT_EQ(SqrDistance({1, 1, 1}, {2, 3, 3}), 9.0f);
    EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {2, 3, 3}), 3.0f);
}

// ---- Scalars ----

TEST(MathScalars, LerpIsExactAtTheEndsAndClamped) {
    // The ends are compared exactly because code may wait for value == target. A plain a + (b - a)
    // * t can miss b by a rounding error at t = 1.
    EXPECT_EQ(Lerp(0.1f, 0.7f, 1.0f), 0.7f);
    EXPECT_EQ(Lerp(0.1f, 0.7f, 0.0f), 0.1f);
    EXPECT_EQ(Lerp(0.1f, 0.7f, 2.0f), 0.7f);
    EXPECT_EQ(Lerp(0.1f, 0.7f, -1.0f), 0.1f);
    EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(Lerp(Vector3(1, 2, 3), Vector3(0.3f, 0.7f, 0.1f), 1.0f), Vector3(0.3f, 0.7f, 0.1f));
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1.0f);
    // Equal ends leave a zero range to divide by; the answer is defined as 0.
    EXPECT_FLOAT_EQ(InverseLerp(5, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-3, 0, 10), 0);
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
}

TEST(MathScalars, RepeatAndDeltaAngleWrap) {
    struct Case {
        float t;
        float expected;
    };
    // In the last row -1e-6 + 360 rounds to exactly 360 in float, which lies outside the half-open
    // range [0, 360), so it has to come back as 0.
    const Case repeats[] = {{-1, 359}, {360, 0}, {725, 5}, {0, 0}, {-720, 0}, {-1e-6f, 0}};
    for (const Case& c : repeats) {
        const float r = Repeat(c.t, 360.0f);
        EXPECT_NEAR(r, c.expected, 1e-3f) << c.t;
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 360.0f);
    }
    // A zero length has no range to wrap into and gives 0 rather than NaN.
    EXPECT_EQ(Repeat(5.0f, 0.0f), 0.0f);

    struct DeltaCase {
        float current;
        float target;
        float expected;
    };
    // Results lie in (-180, 180]. From 10 to 350 the raw difference of 340 becomes -20, and a half
    // turn is +180 whichever way it was written, so -180 and 540 both give 180.
    const DeltaCase deltas[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {0, 540, 180}, {720, 10, 10}, {30, 30, 0},
    };
    for (const DeltaCase& c : deltas) EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f);
}

TEST(MathScalars, Approximately) {
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 1e-5 fails at
    // 1. Near zero a small absolute floor takes over, letting 1e-7 pass.
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-5f));
}

// Each stepping helper, run frame by frame, must close in steadily, never pass the target and finally
// sit on it.
struct ApproachCase {
    const char* name;
    float start;
    float target;
};

// The "tiny" gap is far smaller than the 0.3 step, so the first step must land instead of jumping
// over. In "already there" the scalar loop never runs.
const ApproachCase kApproaches[] = {
    {"up", 0, 10}, {"down", 10, -3}, {"tiny", 1, 1.0001f}, {"already there", 4, 4},
};

TEST(MathApproach, MoveTowardsLandsWithoutOvershoot) {
    for (const ApproachCase& c : kApproaches) {
        SCOPED_TRACE(c.name);
        float value = c.start;
        // The exact comparison ends the loop only if the last step returns the target itself. A
        // distance of 10 takes 34 steps, so the limit of 1000 just stops a helper that never
        // lands.
        for (int i = 0; i < 1000 && value != c.target; ++i) {
            const float next = MoveTowards(value, c.target, 0.3f);
            EXPECT_LE(std::fabs(c.target - next), std::fabs(c.target - value));
            EXPECT_LE(std::fabs(next - value), 0.3f + 1e-6f);
            value = next;
        }
        EXPECT_EQ(value, c.target);

        // The vector form limits the length of the whole step, not each axis. For "up" the way is
        // about 15.65 long, or 53 steps.
        Vector3 point(c.start, -c.start, 2.0f);
        const Vector3 goal(c.target, 1.0f, -c.target);
        for (int i = 0; i < 1000 && point != goal; ++i) {
            const Vector3 next = MoveTowards(point, goal, 0.3f);
            EXPECT_LE(Distance(next, point), 0.3f + 1e-5f);
            point = next;
        }
        EXPECT_EQ(point, goal);
    }
}

TEST(MathApproach, SmoothDampSettlesWithoutOvershoot) {
    struct Case {
        const char* name;
        float start;
        float target;
        float smoothTime;
        float deltaTime;
        float velocity;
    };
    // A value already rushing at the target is where the spring alone would carry it past.
    const Case cases[] = {
        {"steady frames", 0, 10, 0.3f, kFrame, 0},
        {"downward", 10, -3, 0.1f, kFrame, 0},
        {"long frames", 0, 10, 0.1f, 1.0f, 0},
        {"zero smooth time", 2, 5, 0.0f, kFrame, 0},
        {"rushing in", 0, 1, 0.3f, kFrame, 50},
        {"rushing in, long frames", 0, 1, 0.1f, 0.5f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = c.start;
        float velocity = c.velocity;
        // Folds both directions into one check: going from 10 down to -3, a value of 5 gives -1 *
        // (-3 - 5) = 8, still short of the target, and a negative result means it was passed.
        const float sign = c.target > c.start ? 1.0f : -1.0f;
        for (int i = 0; i < 600; ++i) {
            // The velocity is updated in place and must be kept between calls; resetting it each
            // frame would lose the spring's motion.
            value = SmoothDamp(value, c.target, velocity, c.smoothTime, c.deltaTime);
            // Fatal on purpose, as one overshoot would otherwise repeat its message for hundreds
            // of steps.
            ASSERT_GE(sign * (c.target - value), 0.0f) << "passed the target at step " << i;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
    }
}

TEST(MathApproach, SmoothDampRespectsMaxSpeedAndZeroTime) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // At speed 2 a frame may cover 2 / 60 = 0.033 at most, with one percent allowed for
        // rounding.
        const float next = SmoothDamp(value, 100.0f, velocity, 0.5f, kFrame, 2.0f);
        EXPECT_LE(next - value, 2.0f * kFrame * 1.01f);
        value = next;
    }
    // A paused frame must change neither value nor velocity. Deriving a speed by dividing by the
    // zero time would spoil the velocity for later frames.
    velocity = 3.0f;
    EXPECT_EQ(SmoothDamp(7.0f, 100.0f, velocity, 0.5f, 0.0f), 7.0f);
    EXPECT_EQ(velocity, 3.0f);

    Vector3 point(0.0f);
    Vector3 pointVelocity(0.0f);
    const Vector3 goal(3, -4, 12);
    for (int i = 0; i < 600; ++i) {
        point = SmoothDamp(point, goal, pointVelocity, 0.2f, kFrame);
        // The dot product measures progress along the line to the goal, whose length is 13; more
        // than that would be an overshoot.
        EXPECT_LE(Dot(point, Normalized(goal)), Magnitude(goal) + 1e-4f);
    }
    ExpectNear(point, goal, 1e-3f);
}

TEST(MathApproach, AngleStepsTakeTheShortWayAndStopOnTarget) {
    struct Case {
        float start;
        float target;
    };
    // The raw numbers mislead on purpose: 350 to 10 is a turn of +20, -170 to 170 is -20, and 90
    // to 810 is no turn at all.
    const Case cases[] = {{350, 10}, {10, 350}, {0, 179}, {90, 90 + 720}, {-170, 170}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        const float side = DeltaAngle(c.start, c.target) > 0 ? 1.0f : -1.0f;
        float value = c.start;
        for (int i = 0; i < 200; ++i) {
            value = MoveTowardsAngle(value, c.target, 3.0f);
            // Passing the target would flip the sign of the remaining angle. The small negative
            // allowance covers rounding once it is there.
            EXPECT_GE(side * DeltaAngle(value, c.target), -1e-4f);
        }
        EXPECT_NEAR(DeltaAngle(value, c.target), 0.0f, 1e-4f);

        value = c.start;
        float velocity = 0.0f;
        for (int i = 0; i < 600; ++i) {
            value = SmoothDampAngle(value, c.target, velocity, 0.1f, kFrame);
            EXPECT_GE(side * DeltaAngle(value, c.target), -1e-4f);
            // Never the long way round.
            EXPECT_LE(std::fabs(DeltaAngle(c.start, value)), std::fabs(DeltaAngle(c.start, c.target)) + 1e-3f);
        }
        EXPECT_NEAR(DeltaAngle(value, c.target), 0.0f, 1e-3f);
    }
}

// ---- Rotations ----

TEST(MathRotations, FrameConventions) {
    // Up cross forward is (0,1,0) x (0,0,1) = (1,0,0). Swapping the operands gives left, so the
    // order matters wherever axes are built.
    ExpectNear(Cross(kWorldUp, kWorldForward), kWorldRight);
    ExpectNear(Forward(Euler(0, 90, 0)), kWorldRight);
    // A positive pitch tips the view downward.
    EXPECT_LT(Forward(Euler(30, 0, 0)).y, 0.0f);
    // The axis may have any length, and a zero axis gives no turn.
    ExpectNear(Forward(AngleAxis(90, {0, 5, 0})), kWorldRight);
    EXPECT_EQ(AngleAxis(45, {0, 0, 0}), kIdentityRotation);
    for (const Quaternion q : {Euler(10, 20, 30), Euler(-80, 200, 5), LookRotation({1, -2, 3})}) {
        ExpectNear(Right(q), Cross(Up(q), Forward(q)));
    }
}

TEST(MathRotations, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 local;
        Vector3 expected;
    };
    // Sine and cosine of 45 degrees. In the first row the pitch takes forward to (0, -h, h), then
    // the yaw moves z onto x. With the yaw first, forward would lie on the pitch axis and stay at
    // (1, 0, 0).
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{45, 90, 0}, kWorldForward, {h, -h, 0}},  // pitch first, then the yaw carries it right
        {{0, 90, 90}, kWorldUp, {0, 0, 1}},        // roll first, then the yaw
        {{90, 0, 90}, kWorldUp, {-1, 0, 0}},       // roll first, then the pitch
        {{0, 0, 90}, kWorldRight, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Rotate(Euler(c.euler), c.local), c.expected);
    }
}

TEST(MathRotations, EulerAnglesRoundTrip) {
    // Pitch here stays within 90 degrees of level and short of the poles, where each rotation has
    // one set of angles and the same numbers must return. The rows at 89 and 271 lose precision,
    // hence the wider tolerance.
    const Vector3 canonical[] = {
        {0, 0, 0}, {30, 45, 60}, {350, 10, 20}, {89, 200, 5}, {271, 359.5f, 180}, {10, 0, 359},
    };
    for (const Vector3& e : canonical) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(EulerAngles(Euler(e)), e, 2e-3f);
    }
    // Angles outside the usual ranges, and straight up or down, come back as another name for the
    // same rotation, each angle in [0, 360).
    const Vector3 others[] = {
        {-30, 400, -10}, {100, 0, 0}, {90, 30, 20}, {-90, 30, 20}, {0, -1e-5f, 0}, {180, 180, 180},
    };
    for (const Vector3& e : others) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Vector3 back = EulerAngles(Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // At a pitch of 90 or -90, yaw and roll turn about the same line, so their split is
        // arbitrary and only the rotation can be compared.
        ExpectSameRotation(Euler(back), Euler(e));
    }
}

TEST(MathRotations, LookRotation) {
    struct Case {
        const char* name;
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    const Case cases[] = {
        {"zero forward", {0, 0, 0}, kWorldUp, kIdentityRotation},
        {"ahead", {0, 0, 3}, kWorldUp, kIdentityRotation},
        {"right", {2, 0, 0}, kWorldUp, Euler(0, 90, 0)},
        {"behind", {0, 0, -1}, kWorldUp, Euler(0, 180, 0)},
        {"down and right", {1, -1, 0}, kWorldUp, Euler(45, 90, 0)},
        {"rolled", {0, 0, 1}, kWorldRight, Euler(0, 0, -90)},
        // Parallel to up: the turn from level ahead, as if pitched there.
        {"straight up", {0, 4, 0}, kWorldUp, Euler(-90, 0, 0)},
        {"straight down", {0, -1, 0}, kWorldUp, Euler(90, 0, 0)},
        {"zero up", {1, 0, 0}, {0, 0, 0}, Euler(0, 90, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = LookRotation(c.forward, c.up);
        ExpectSameRotation(q, c.expected);
        // Checked apart from the angle, since a rotation that is not unit length would scale what
        // it turns.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }

    // An oblique forward is met exactly, with the right axis kept level.
    const Vector3 forward(1, 1, 1);
    const Quaternion q = LookRotation(forward);
    ExpectNear(Forward(q), Normalized(forward));
    // A level right axis leaves two answers, upright and upside down; the check on up picks the
    // upright one.
    EXPECT_NEAR(Right(q).y, 0.0f, 1e-5f);
    EXPECT_GT(Up(q).y, 0.0f);
}

TEST(MathRotations, YawRotationUsesOnlyTheHeading) {
    struct Case {
        Vector3 forward;
        float yaw;
    };
    // Height is ignored, so {1, 3, 1} has the heading of {1, 0, 1}, 45 degrees. A vertical or zero
    // forward has no heading and gives no turn.
    const Case cases[] = {
        {{1, 0, 0}, 90}, {{0, 0, -2}, 180}, {{-1, 0, 0}, 270}, {{1, 3, 1}, 45}, {{0, 5, 0}, 0}, {{0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        const Quaternion q = YawRotation(c.forward);
        ExpectSameRotation(q, Euler(0, c.yaw, 0));
        ExpectNear(Up(q), kWorldUp);
    }
    ExpectNear(Rotate(YawRotation({1, 0, 0}), kWorldForward), kWorldRight);
}

TEST(MathRotations, FromToRotation) {
    ExpectNear(Rotate(FromToRotation({0, 0, 1}, {0, 2, 0}), kWorldForward), kWorldUp);
    ExpectNear(Rotate(FromToRotation({1, 2, 3}, {-3, 1, 0.5f}), Normalized({1, 2, 3})), Normalized({-3, 1, 0.5f}));
    // Half a turn between level directions turns about up, so it does not turn the world over.
    const Quaternion back = FromToRotation(kWorldForward, -kWorldForward);
    // Opposite directions have a zero cross product and so suggest no axis; one must be chosen.
    ExpectNear(Rotate(back, kWorldForward), -kWorldForward);
    ExpectNear(Up(back), kWorldUp);
    // Here up cannot be the axis, because turning up about itself leaves it in place.
    ExpectNear(Rotate(FromToRotation(kWorldUp, -kWorldUp), kWorldUp), -kWorldUp);
    EXPECT_EQ(FromToRotation({0, 0, 0}, kWorldUp), kIdentityRotation);
}

TEST(MathRotations, RotateTowardsStepsAndLands) {
    const Quaternion target = Euler(0, 170, 0);
    Quaternion q = kIdentityRotation;
    float remaining = QuatAngle(q, target);
    EXPECT_NEAR(remaining, 170.0f, 1e-3f);
    int steps = 0;
    while (q != target && steps < 100) {
        q = RotateTowards(q, target, 10.0f);
        const float now = QuatAngle(q, target);
        // Each step removes 10 degrees, or what is left if that is less.
        EXPECT_NEAR(remaining - now, std::min(10.0f, remaining), 1e-2f);
        remaining = now;
        ++steps;
    }
    EXPECT_EQ(q, target);
    // 170 / 10 = 17: rounding gathered on the way must not cost an extra step.
    EXPECT_EQ(steps, 17);
}

TEST(MathRotations, SlerpTakesTheShortPath) {
    const Quaternion quarter = Euler(0, 90, 0);
    ExpectSameRotation(Slerp(kIdentityRotation, quarter, 0.5f), Euler(0, 45, 0));
    // -q is the same rotation; the blend must not go the long way round.
    ExpectSameRotation(Slerp(kIdentityRotation, -quarter, 0.5f), Euler(0, 45, 0));
    // The blend factor is clamped, so 3 stops at the end rotation instead of turning on to 270
    // degrees.
    ExpectSameRotation(Slerp(kIdentityRotation, quarter, 3.0f), quarter);
    EXPECT_NEAR(QuatAngle(quarter, -quarter), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
