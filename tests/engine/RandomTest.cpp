/*
 * Checks the random generator's bounds, spread and repeatability. Each test uses fixed seeds, so
 * its statistical limits give the same verdict on every run. Range tests cover empty, reversed and
 * full-width inputs, while the stream tests compare whole sequences or exact values, which makes
 * the number and order of draws part of what is checked.
 */
#include "engine/math/Random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(Random, IntRangeExcludesItsUpperBoundAndCoversTheRest) {
    struct Case {
        int min;
        int maxExclusive;
    };
    const Case cases[] = {{0, 10}, {-5, 5}, {7, 8}, {-3, -1}, {0, 100}};
    Random random(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.maxExclusive);
        std::vector<int> counts(static_cast<std::size_t>(c.maxExclusive - c.min), 0);
        // Scales with the range so that each value is expected 2000 times: {-3, -1} has two values
        // and gets 4000 draws.
        const int draws = 2000 * static_cast<int>(counts.size());
        for (int i = 0; i < draws; ++i) {
            const int r = random.Range(c.min, c.maxExclusive);
            // These bounds must abort the test on failure, because r - c.min is used as an index
            // just below.
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.maxExclusive);
            ++counts[static_cast<std::size_t>(r - c.min)];
        }
        // Every value turns up about equally often.
        for (const int count : counts) {
            // Allows 15 percent either side of 2000, far wider than the chance spread of about 45.
            EXPECT_GT(count, 1700);
            EXPECT_LT(count, 2300);
        }
    }
}

TEST(Random, IntRangeEmptyOrReversedGivesMin) {
    Random random(2);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(-1, -4), -1);
}

TEST(Random, IntRangeSpanningEveryInt) {
    Random random(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width is 4294967295, too large for int, so a signed subtraction of the bounds would
        // overflow.
        const int r = random.Range(INT_MIN, INT_MAX);
        EXPECT_NE(r, INT_MAX);
        sawNegative |= r < 0;
        sawPositive |= r > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(Random, FloatRangeStaysInsideEitherOrder) {
    Random random(4);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = random.Range(2.0f, 3.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
        // Swapped float bounds still span the same interval, unlike the integer overload, which
        // returns its first argument.
        const float reversed = random.Range(3.0f, 2.0f);
        ASSERT_GE(reversed, 2.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

// Both ends of a real range are possible: find where the stream yields exactly 0 and exactly 1,
// then replay it and draw a range at those steps.
TEST(Random, FloatRangeReachesBothEnds) {
    const std::uint64_t seed = 5;
    Random random(seed);
    long long zeroAt = -1;
    long long oneAt = -1;
    // Stops as soon as both ends are found, and gives up after 2^28 draws, about 268 million.
    for (long long i = 0; i < (1ll << 28) && (zeroAt < 0 || oneAt < 0); ++i) {
        const float v = random.Value();
        if (v == 0.0f && zeroAt < 0) zeroAt = i;
        if (v == 1.0f && oneAt < 0) oneAt = i;
    }
    // A missing end must abort here: a step of -1 would skip the replay loop and test the first
    // draw instead.
    ASSERT_GE(zeroAt, 0);
    ASSERT_GE(oneAt, 0);

    struct End {
        long long step;
        float expected;
    };
    for (const End end : {End{zeroAt, 2.0f}, End{oneAt, 3.0f}}) {
        random.SetSeed(seed);
        // Discards the draws before the found one, so Range consumes the draw that gave 0 or 1.
        // This relies on Range taking its value from the same single draw as Value.
        for (long long i = 0; i < end.step; ++i) random.Value();
        EXPECT_EQ(random.Range(2.0f, 3.0f), end.expected);
    }
}

TEST(Random, SameSeedSameStream) {
    Random a(42);
    Random b(7);
    // Starting from another seed shows that SetSeed replaces the old state completely.
    b.SetSeed(42);
    for (int i = 0; i < 200; ++i) {
        // Mixing kinds of draw also checks that both generators stay in step across calls that may
        // use several draws.
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
        ASSERT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
        ASSERT_EQ(a.InsideUnitCircle(), b.InsideUnitCircle());
    }
    Random c(43);
    int same = 0;
    a.SetSeed(42);
    for (int i = 0; i < 100; ++i) same += a.Range(0, 1000) == c.Range(0, 1000) ? 1 : 0;
    // Unrelated streams would agree about 0.1 times in 100 draws from 1000 values, so a few chance
    // matches are tolerated.
    EXPECT_LT(same, 5);
}

// Saved replays and tests depend on the stream never changing with platform or compiler.
TEST(Random, StreamIsPinned) {
    Random random(42);
    const std::uint64_t firstBits = random.NextBits();
    // Elements of a braced list are evaluated left to right, so these draws have a fixed order.
    const int ints[] = {random.Range(0, 100), random.Range(0, 100), random.Range(0, 100), random.Range(-50, 50)};
    const float value = random.Value();
    EXPECT_EQ(firstBits, 1546998764402558742u);
    EXPECT_EQ(ints[0], 2);
    EXPECT_EQ(ints[1], 9);
    EXPECT_EQ(ints[2], 93);
    EXPECT_EQ(ints[3], 26);
    // Multiplying by 2^24 is exact for a float and gives a whole number, so equality pins the
    // value without a rounded decimal.
    EXPECT_EQ(value * 16777216.0f, 13952581.0f);
}

TEST(Random, GeometricDrawsAreEvenlySpread) {
    Random random(6);
    const int draws = 40000;
    int circleInner = 0;
    int sphereInner = 0;
    int band = 0;
    Vector3 surfaceSum(0.0f);
    for (int i = 0; i < draws; ++i) {
        const Vector2 c = random.InsideUnitCircle();
        ASSERT_LE(Magnitude(c), 1.0f + 1e-6f);
        // A radius drawn evenly from 0 to 1 would put half the points in here instead of a
        // quarter.
        circleInner += Magnitude(c) < 0.5f ? 1 : 0;

        const Vector3 s = random.InsideUnitSphere();
        ASSERT_LE(Magnitude(s), 1.0f + 1e-6f);
        sphereInner += Magnitude(s) < 0.5f ? 1 : 0;

        const Vector3 u = random.OnUnitSphere();
        ASSERT_NEAR(Magnitude(u), 1.0f, 1e-5f);
        band += std::fabs(u.y) < 0.5f ? 1 : 0;
        surfaceSum += u;
    }
    // Area and volume shares: a quarter of the disc and an eighth of the ball lie within radius 0.5;
    // half the sphere's surface lies within the band |y| < 0.5.
    EXPECT_NEAR(circleInner / double(draws), 0.25, 0.01);
    EXPECT_NEAR(sphereInner / double(draws), 0.125, 0.01);
    EXPECT_NEAR(band / double(draws), 0.5, 0.01);
    // Evenly spread directions cancel out. This catches a lean to one side, which the band count
    // misses because it ignores the sign of y.
    EXPECT_LT(Magnitude(surfaceSum / float(draws)), 0.02f);
}

}  // namespace
}  // namespace engine
