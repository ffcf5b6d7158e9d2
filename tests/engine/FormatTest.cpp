/*
 * Compares formatted numbers with exact expected texts, mostly from tables of value and text:
 * plain integers, floats at seven significant digits, and whole numbers grouped by thousands. The
 * formatters are called in two forms, one without a buffer and one that writes into the caller's
 * buffer and gives back a view of it, empty when the text does not fit.
 */
#include "engine/math/Format.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(Format, Int) {
    struct Case {
        std::int64_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"}, {7, "7"}, {-42, "-42"}, {1234567, "1234567"}, {INT_MIN, "-2147483648"},
        {INT64_MAX, "9223372036854775807"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatInt(c.value), c.expected);
    EXPECT_EQ(FormatInt(2147483647), "2147483647");
}

TEST(Format, Float) {
    struct Case {
        float value;
        const char* expected;
    };
    // One third keeps seven digits, 0.3333333, while 12345678 needs eight and so turns to exponent
    // form, 1.234568e+07. Negative zero loses its sign.
    const Case cases[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {0.065f, "0.065"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-2.25f, "-2.25"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {123.456f, "123.456"},
        {16.7f, "16.7"},
        {0.0001f, "0.0001"},
        {12345678.0f, "1.234568e+07"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.expected) << c.expected;
}

TEST(Format, Grouped) {
    struct Case {
        double value;
        const char* expected;
    };
    // Halves round away from zero, so 1234.5 gives 1,235 and -1234.5 gives -1,235. Values beyond
    // the 64-bit range stop at its limits, NaN reads as 0, and -0.4 rounds to 0 without a minus
    // sign.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234.5, "1,235"},
        {-1234.5, "-1,235"},
        {1234.49, "1,234"},
        {0.5, "1"},
        {-0.4, "0"},
        {-999.5, "-1,000"},
        {123456789, "123,456,789"},
        {1e20, "9,223,372,036,854,775,807"},
        {-1e20, "-9,223,372,036,854,775,808"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGrouped(c.value), c.expected) << c.expected;

    EXPECT_EQ(FormatGrouped(-1000000), "-1,000,000");
    EXPECT_EQ(FormatGrouped(std::int64_t{12345}), "12,345");
    // A float damage number goes through the double form.
    EXPECT_EQ(FormatGrouped(37.5f), "38");
}

TEST(Format, BufferFormsWriteInPlaceAndRefuseShortBuffers) {
    FormatBuffer buffer;
    const std::string_view text = FormatGrouped(-9876543.5, buffer);
    EXPECT_EQ(text, "-9,876,544");
    // The view points into the caller's buffer, so it must not outlive it.
    EXPECT_EQ(text.data(), buffer.data());

    char small[4];
    EXPECT_EQ(FormatInt(123, small), "123");
    EXPECT_EQ(FormatInt(12345, small), "");
    EXPECT_EQ(FormatFloat(1.2345f, small), "");
    EXPECT_EQ(FormatGrouped(1234, small), "");
    // Five characters fill five bytes: no room is needed for a terminator.
    char exact[5];
    EXPECT_EQ(FormatGrouped(1234, exact), "1,234");

    // The longest texts fit the advertised size.
    EXPECT_FALSE(FormatGrouped(std::int64_t{INT64_MIN}, buffer).empty());
    EXPECT_FALSE(FormatFloat(-std::numeric_limits<float>::denorm_min(), buffer).empty());
    EXPECT_FALSE(FormatFloat(-std::numeric_limits<float>::max(), buffer).empty());
}

}  // namespace
}  // namespace engine
