#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/WallClock.hpp"

namespace platform {

// Appends one JSON line per event ({"name": ..., "time": UTC ISO-8601}) to analytics.jsonl in the data
// directory, and keeps the names logged by this instance.
class Analytics {
public:
    explicit Analytics(const std::filesystem::path& dataDir, WallClock clock = SystemNow);

    void LogEvent(const std::string& name);

    const std::vector<std::string>& Events() const { return events_; }
    const std::filesystem::path& filePath() const { return path_; }

private:
    std::filesystem::path path_;
    WallClock clock_;
    std::ofstream file_;
    std::vector<std::string> events_;
    bool failureReported_ = false;
};

}  // namespace platform
