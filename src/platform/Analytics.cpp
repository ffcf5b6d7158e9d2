/*
 * Keeps an append-only log of named events on disk and a copy of the names in memory. GrowAhead is
 * meant to run between frames and stocks empty strings with room inside them; LogEvent then uses
 * one up for the name, builds the JSON line in a reused buffer, and writes and flushes it. If the
 * stock has run out, LogEvent still works but has to allocate. A file that cannot be opened or
 * written does not stop the in-memory list from growing, and is reported once per instance.
 */
#include "platform/Analytics.hpp"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <system_error>

namespace platform {

namespace {

constexpr std::size_t kSpareNames = 8;
constexpr std::size_t kLineRoom = 256;

// ISO-8601 UTC with milliseconds, into `text`.
void UtcText(std::chrono::system_clock::time_point when, char (&text)[48]) {
    // Floor and the adjusted division both round towards the past, so times before 1970 keep a
    // millisecond part of 0 to 999. For -1 ms, seconds is (-1 - 999) / 1000 = -1 and the remainder
    // is -1 + 1000 = 999; plain division would give second 0 and -1 ms.
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds =
        static_cast<std::time_t>(milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text, sizeof text, "%s.%03dZ", date, static_cast<int>(milliseconds - seconds * 1000LL));
}

// A JSON string body: quotes, backslashes and control characters escaped; other bytes as they are.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        // Without the unsigned cast, bytes of 0x80 and up could be negative, pass the
        // control-character test and break UTF-8 names apart.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
}

}  // namespace

// An empty clock falls back to the system clock. A directory that cannot be made raises nothing
// here: the open then fails, and the first LogEvent reports it. Append mode keeps the lines of
// earlier runs.
Analytics::Analytics(const std::filesystem::path& dataDir, WallClock clock)
    : path_(dataDir / "analytics.jsonl"), clock_(clock ? std::move(clock) : WallClock(SystemNow)) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
}

void Analytics::GrowAhead() {
    // Growth starts before the vector is full, so that at least eight more names fit without
    // moving the list. With 0 events it reserves 8; with 1 event the 8 slots fall short of the 9
    // wanted, so it reserves 10.
    if (events_.capacity() < events_.size() + kSpareNames) events_.reserve(2 * events_.size() + kSpareNames);
    while (spareNames_.size() < kSpareNames) {
        spareNames_.emplace_back();
        spareNames_.back().reserve(kNameRoom);
    }
    line_.reserve(kLineRoom);
}

void Analytics::LogEvent(std::string_view name) {
    if (spareNames_.empty()) {
        events_.emplace_back(name);
    } else {
        // Moving the spare in hands over its reserved buffer, which assign then fills. The emptied
        // spare must still be popped, or it would be handed out again without its room.
        std::string& kept = events_.emplace_back(std::move(spareNames_.back()));
        spareNames_.pop_back();
        kept.assign(name);
    }
    char time[48];
    UtcText(clock_(), time);
    line_.assign("{\"name\":\"");
    AppendEscaped(line_, name);
    line_.append("\",\"time\":\"");
    line_.append(time);
    line_.append("\"}\n");
    if (file_.is_open()) {
        // Flushed per event: they are rare, and a killed game should still have sent them.
        file_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        file_.flush();
    }
    // A failed stream stays failed, so this condition would hold for later events too; the flag
    // keeps the message to one.
    if ((!file_.is_open() || !file_.good()) && !failureReported_) {
        failureReported_ = true;
        std::cerr << "analytics: could not write " << path_.string() << '\n';
    }
}

}  // namespace platform
