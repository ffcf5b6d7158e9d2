#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Number-to-text for on-screen numbers. The span forms write into the caller's buffer and allocate
// nothing (damage numbers are formatted on every hit); they return the text written, or an empty
// view when the buffer is too small. kFormatBufferSize characters always suffice.
inline constexpr std::size_t kFormatBufferSize = 32;
using FormatBuffer = std::array<char, kFormatBufferSize>;

// Plain decimal: -42 -> "-42".
std::string_view FormatInt(int value, std::span<char> out);
std::string_view FormatInt(std::int64_t value, std::span<char> out);

// The general form of a 32-bit float: up to 7 significant digits, no trailing zeros, no exponent
// for ordinary magnitudes (1.5 -> "1.5", 100 -> "100", 0.065 -> "0.065"). Very large or very small
// values use an exponent ("1.234568e+07"); negative zero reads "0".
std::string_view FormatFloat(float value, std::span<char> out);

// A whole number with "," between thousands, rounded half away from zero: 1234.5 -> "1,235".
// Values beyond the 64-bit range are clamped to it; NaN reads "0".
std::string_view FormatGrouped(double value, std::span<char> out);
std::string_view FormatGrouped(std::int64_t value, std::span<char> out);
inline std::string_view FormatGrouped(int value, std::span<char> out) {
    return FormatGrouped(static_cast<std::int64_t>(value), out);
}

std::string FormatInt(int value);
std::string FormatInt(std::int64_t value);
std::string FormatFloat(float value);
std::string FormatGrouped(double value);
std::string FormatGrouped(std::int64_t value);
inline std::string FormatGrouped(int value) { return FormatGrouped(static_cast<std::int64_t>(value)); }

}  // namespace engine
