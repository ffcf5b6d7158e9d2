#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Damage sums that take a stored value (the record's power, an orbit's level) are formed wide and clamped
// to the int range, so a huge stored value still hurts instead of wrapping round into a heal.
namespace DamageSum {

inline int Clamped(std::int64_t sum) {
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

inline int Sum(int a, int b) {
    return Clamped(static_cast<std::int64_t>(a) + b);
}

// A float product cut toward zero to a whole number, clamped to the int range (NaN reads 0).
inline int Truncated(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace DamageSum
