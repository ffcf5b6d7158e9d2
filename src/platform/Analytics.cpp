#include "platform/Analytics.hpp"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

std::string UtcText(std::chrono::system_clock::time_point when) {
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds =
        static_cast<std::time_t>(milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char text[48];
    std::snprintf(text, sizeof text, "%s.%03dZ", date, static_cast<int>(milliseconds - seconds * 1000LL));
    return text;
}

}  // namespace

Analytics::Analytics(const std::filesystem::path& dataDir, WallClock clock)
    : path_(dataDir / "analytics.jsonl"), clock_(clock ? std::move(clock) : WallClock(SystemNow)) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
}

void Analytics::LogEvent(const std::string& name) {
    events_.push_back(name);
    const nlohmann::json line = {{"name", name}, {"time", UtcText(clock_())}};
    if (file_.is_open()) {
        // Flushed per event: they are rare, and a killed game should still have sent them.
        file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();
    }
    if ((!file_.is_open() || !file_.good()) && !failureReported_) {
        failureReported_ = true;
        std::cerr << "analytics: could not write " << path_.string() << '\n';
    }
}

}  // namespace platform
