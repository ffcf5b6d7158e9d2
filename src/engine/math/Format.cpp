/*
 * Turns numbers into text by writing into a caller's span and returning a view of the written
 * part. The string overloads run the span forms on a local buffer and copy the result out. Grouped
 * doubles are first reduced to a 64-bit integer, so one routine places all the commas. The views
 * have no terminating zero and live only as long as the buffer.
 */
#include "engine/math/Format.hpp"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Maps a failed to_chars, which means the span was too short, to an empty view.
std::string_view Written(std::span<char> out, std::to_chars_result result) {
    if (result.ec != std::errc()) return {};
    return {out.data(), static_cast<std::size_t>(result.ptr - out.data())};
}

}  // namespace

std::string_view FormatInt(int value, std::span<char> out) {
    return Written(out, std::to_chars(out.data(), out.data() + out.size(), value));
}

std::string_view FormatInt(std::int64_t value, std::span<char> out) {
    return Written(out, std::to_chars(out.data(), out.data() + out.size(), value));
}

std::string_view FormatFloat(float value, std::span<char> out) {
    // "-0" on screen reads as a glitch.
    if (value == 0.0f) value = 0.0f;
    // to_chars is locale-free and matches printf's %.7g on the float's exact value.
    return Written(out, std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::general, 7));
}

std::string_view FormatGrouped(double value, std::span<char> out) {
    const double rounded = std::round(value);  // halves go away from zero
    // 2^63 is exactly representable, so these comparisons are exact.
    constexpr double kLimit = 9223372036854775808.0;
    // Stays zero for NaN, which fails both range comparisons; the cast below would be undefined
    // for it or for out-of-range values.
    std::int64_t whole = 0;
    if (rounded >= kLimit) {
        whole = INT64_MAX;
    } else if (rounded <= -kLimit) {
        whole = INT64_MIN;
    } else if (!std::isnan(rounded)) {
        whole = static_cast<std::int64_t>(rounded);
    }
    return FormatGrouped(whole, out);
}

std::string_view FormatGrouped(std::int64_t value, std::span<char> out) {
    // The longest 64-bit value takes 20 characters with its sign, so this conversion cannot fail.
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
    const char* first = digits;
    const bool negative = *first == '-';
    if (negative) ++first;
    const auto count = static_cast<std::size_t>(result.ptr - first);
    // Even zero has one digit, so count - 1 cannot wrap. For -1234567: 1 + 7 + 2 = 10 characters.
    // Checking the total first means a short buffer is left untouched.
    const std::size_t length = (negative ? 1 : 0) + count + (count - 1) / 3;
    if (length > out.size()) return {};

    char* cursor = out.data();
    if (negative) *cursor++ = '-';
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes wherever the digits still to come form whole groups: with 7 digits, before
        // i = 1 and i = 4.
        if (i > 0 && (count - i) % 3 == 0) *cursor++ = ',';
        *cursor++ = first[i];
    }
    return {out.data(), length};
}

std::string FormatInt(int value) {
    FormatBuffer buffer;
    // The copy is required, as the view points into the local buffer.
    return std::string(FormatInt(value, buffer));
}

std::string FormatInt(std::int64_t value) {
    FormatBuffer buffer;
    return std::string(FormatInt(value, buffer));
}

std::string FormatFloat(float value) {
    FormatBuffer buffer;
    return std::string(FormatFloat(value, buffer));
}

std::string FormatGrouped(double value) {
    FormatBuffer buffer;
    return std::string(FormatGrouped(value, buffer));
}

std::string FormatGrouped(std::int64_t value) {
    FormatBuffer buffer;
    return std::string(FormatGrouped(value, buffer));
}

}  // namespace engine
