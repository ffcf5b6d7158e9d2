#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WallClock.hpp"

namespace platform {

// Appends one JSON line per event ({"name": ..., "time": UTC ISO-8601}) to analytics.jsonl in the data
// directory, and keeps the names logged by this instance.
class Analytics {
public:
    explicit Analytics(const std::filesystem::path& dataDir, WallClock clock = SystemNow);

    // Writes from kept buffers: once GrowAhead has run, an event with a name of up to kNameRoom characters
    // allocates nothing.
    void LogEvent(std::string_view name);
    // Between frames: room for the next events' names and lines.
    void GrowAhead();

    static constexpr std::size_t kNameRoom = 64;

    const std::vector<std::string>& Events() const { return events_; }
    const std::filesystem::path& filePath() const { return path_; }

private:
    std::filesystem::path path_;
    WallClock clock_;
    std::ofstream file_;
    std::vector<std::string> events_;
    std::vector<std::string> spareNames_;  // made ahead, each with room for a name
    std::string line_;
    bool failureReported_ = false;
};

}  // namespace platform
