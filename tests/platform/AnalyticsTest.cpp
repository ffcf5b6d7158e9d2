/*
 * Checks that logged events reach analytics.jsonl as one JSON object per line, and that a second
 * Analytics on the same directory appends to that file while its own Events() list starts afresh.
 * A fixed clock makes the written time predictable.
 */
#include "platform/Analytics.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/TempDir.hpp"

namespace platform_test {
namespace {

using namespace std::chrono;

TEST(Analytics, EachEventIsOneJsonLineAppendedAcrossSessions) {
    TempDir dir;
    const system_clock::time_point when =
        sys_days{year{2024} / March / 31} + hours{20} + minutes{5} + seconds{7} + milliseconds{250};
    const auto clock = [when] { return when; };
    // The quotes and the newline have to be escaped on writing; a raw newline would split one
    // event over two lines and break the parse below.
    const std::vector<std::string> first = {"end_Tuto", "name with \"quotes\"\nand a newline", "total_rewardplay:3"};
    {
        platform::Analytics analytics(dir.path(), clock);
        for (const std::string& name : first)
            analytics.LogEvent(name);
        EXPECT_EQ(analytics.Events(), first);
    }
    platform::Analytics again(dir.path(), clock);
    again.LogEvent("stage_1_clear");
    EXPECT_EQ(again.Events(), std::vector<std::string>{"stage_1_clear"});

    std::vector<std::string> expected = first;
    expected.push_back("stage_1_clear");
    std::ifstream file(dir.path() / "analytics.jsonl");
    std::string line;
    std::size_t count = 0;
    while (std::getline(file, line)) {
        // Ends the test before expected[count] could be read past its end; the count check after
        // the loop catches missing lines.
        ASSERT_LT(count, expected.size());
        // With exceptions off, bad JSON gives a discarded value, which is not an object and fails
        // the next assertion with the line shown.
        const auto event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(event.is_object()) << line;
        EXPECT_EQ(event.value("name", ""), expected[count]);
        EXPECT_EQ(event.value("time", ""), "2024-03-31T20:05:07.250Z");
        ++count;
    }
    EXPECT_EQ(count, expected.size());
}

}  // namespace
}  // namespace platform_test
