#pragma once

#include <chrono>
#include <functional>

namespace platform {

// Source of wall-clock time; tests inject a fixed or stepped one.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

inline std::chrono::system_clock::time_point SystemNow() {
    return std::chrono::system_clock::now();
}

}  // namespace platform
