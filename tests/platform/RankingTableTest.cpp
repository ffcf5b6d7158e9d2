/*
 * Feeds literal ranking bodies, row lists and ids to the ranking functions and checks the answers.
 * The two parameterised suites work alike: a case struct carries the input and the expected
 * result, the test body reads it with GetParam, and the case's what text supplies both the test's
 * name and the message printed on failure. Parsing is checked for its verdict and for what it
 * leaves in the caller's vector. Placing is checked on rows built by hand, so it does not depend
 * on the parser.
 */
#include "platform/RankingTable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestName.hpp"

namespace platform_test {
namespace {

using platform::FindRankingPlace;
using platform::ParseRankingTable;
using platform::RankingBody;
using platform::RankingLimits;
using platform::RankingRow;

struct BodyCase {
    const char* what;
    std::string body;
    RankingBody expected;
    // Cases that leave this out expect an empty vector afterwards, whatever the verdict.
    std::size_t rows = 0;
};

class RankingBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(RankingBodyTest, AcceptsOnlyAnObjectOfIntegerMembers) {
    const BodyCase& c = GetParam();
    // The leftover row shows whether the parser clears its output: if it returned early without
    // doing so, the size would be 1 where the case expects 0.
    std::vector<RankingRow> rows = {{"stale", 1}};
    EXPECT_EQ(ParseRankingTable(c.body, rows), c.expected) << c.what;
    // Checked for refused bodies too. In the "cut off" case one whole member comes before the
    // break, and it must not stay behind as a row.
    EXPECT_EQ(rows.size(), c.rows) << c.what;
}

// The number cases sit on both sides of the 32-bit edge: 2147483647 is taken, 2147483648 and
// -2147483649 are refused. A null body with spaces around it means an empty table, while a body of
// no bytes is invalid. The last case opens 100000 arrays inside each other, which a parser that
// calls itself once per bracket could not survive on an ordinary stack.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RankingBodyTest,
    ::testing::Values(BodyCase{.what = "table", .body = R"({"aaaaa":90,"bbbbb":-3})", .expected = RankingBody::Table, .rows = 2},
                      BodyCase{.what = "empty object", .body = "{}", .expected = RankingBody::Table},
                      BodyCase{.what = "empty table", .body = " null ", .expected = RankingBody::Empty},
                      BodyCase{.what = "not json", .body = "<html>", .expected = RankingBody::Invalid},
                      BodyCase{.what = "empty body", .body = "", .expected = RankingBody::Invalid},
                      BodyCase{.what = "cut off", .body = R"({"aaaaa":90,"bb)", .expected = RankingBody::Invalid},
                      BodyCase{.what = "trailing text", .body = R"({"aaaaa":90} x)", .expected = RankingBody::Invalid},
                      BodyCase{.what = "service error", .body = R"({"error":"Permission denied"})", .expected = RankingBody::Invalid},
                      BodyCase{.what = "float", .body = R"({"aaaaa":57.5})", .expected = RankingBody::Invalid},
                      BodyCase{.what = "string", .body = R"({"aaaaa":"57"})", .expected = RankingBody::Invalid},
                      BodyCase{.what = "null member", .body = R"({"aaaaa":null})", .expected = RankingBody::Invalid},
                      BodyCase{.what = "nested", .body = R"({"aaaaa":{"b":1}})", .expected = RankingBody::Invalid},
                      BodyCase{.what = "array", .body = "[1,2]", .expected = RankingBody::Invalid},
                      BodyCase{.what = "beyond 32 bits", .body = R"({"aaaaa":2147483648})", .expected = RankingBody::Invalid},
                      BodyCase{.what = "below 32 bits", .body = R"({"aaaaa":-2147483649})", .expected = RankingBody::Invalid},
                      BodyCase{.what = "largest", .body = R"({"aaaaa":2147483647})", .expected = RankingBody::Table, .rows = 1},
                      BodyCase{.what = "deep nesting", .body = std::string(100000, '[') + std::string(100000, ']'),
                               .expected = RankingBody::Invalid}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(RankingTable, KeepsTheBodysOrderAndRefusesWhatIsOverTheLimits) {
    std::vector<RankingRow> rows;
    // The ids are deliberately out of alphabetical order, so a parser that went through a sorted
    // map would return aaaaa first and fail.
    ASSERT_EQ(ParseRankingTable(R"({"zzzzz":1,"aaaaa":2,"mmmmm":3})", rows), RankingBody::Table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, "zzzzz");
    EXPECT_EQ(rows[1].id, "aaaaa");
    EXPECT_EQ(rows[2].record, 3);

    const std::string body = R"({"aaaaa":1,"bbbbb":2})";
    // The body is 21 bytes long, so a limit of 20 refuses it.
    EXPECT_EQ(ParseRankingTable(body, rows, RankingLimits{.maxBytes = body.size() - 1}), RankingBody::Invalid);
    EXPECT_EQ(ParseRankingTable(body, rows, RankingLimits{.maxRows = 1}), RankingBody::Invalid);
    // The vector held three rows before these refusals, so this also shows that a refusal for size
    // or row count leaves nothing old or partial.
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(ParseRankingTable(body, rows, RankingLimits{.maxIdBytes = 4}), RankingBody::Invalid);
    // Limits are inclusive: exactly 21 bytes and exactly 2 rows pass. The id limit keeps its
    // default here, which has to admit ids of five bytes.
    EXPECT_EQ(ParseRankingTable(body, rows, RankingLimits{.maxBytes = body.size(), .maxRows = 2}), RankingBody::Table);
}

struct PlaceCase {
    const char* what;
    std::vector<RankingRow> rows;
    const char* id;
    int rank;  // 0: not in the table
    // The record to beat, as text, or "-" when no row is placed above; not compared when rank is
    // 0.
    const char* next;
};

class RankingPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(RankingPlaceTest, CountsHigherRecordsAndEarlierEqualOnes) {
    const PlaceCase& c = GetParam();
    const auto place = FindRankingPlace(c.rows, c.id);
    if (c.rank == 0) {
        EXPECT_FALSE(place.has_value()) << c.what;
        return;
    }
    ASSERT_TRUE(place.has_value()) << c.what;
    EXPECT_EQ(place->rank, c.rank) << c.what;
    EXPECT_EQ(place->next, c.next) << c.what;
}

// In the second case 90 is higher and the 57 of bbbbb is equal but listed earlier, so ab12c is
// third and its next record is that equal 57. Rows need not be sorted: a record of 5 among 90, 12
// and 57 is fourth, and the next one up is 12. For an id listed twice with 1 and 60, the 60
// counts, which beats 50 and gives first place.
INSTANTIATE_TEST_SUITE_P(
    Places, RankingPlaceTest,
    ::testing::Values(
        PlaceCase{"alone", {{"ab12c", 4}}, "ab12c", 1, "-"},
        PlaceCase{"second of two equal records", {{"aaaaa", 90}, {"bbbbb", 57}, {"ab12c", 57}, {"ccccc", 12}}, "ab12c", 3, "57"},
        PlaceCase{"first of two equal records", {{"aaaaa", 90}, {"ab12c", 57}, {"bbbbb", 57}}, "ab12c", 2, "90"},
        PlaceCase{"tie at the top, listed first", {{"ab12c", 57}, {"bbbbb", 57}}, "ab12c", 1, "-"},
        PlaceCase{"next is the lowest record above", {{"aaaaa", 90}, {"ccccc", 12}, {"ab12c", 5}, {"bbbbb", 57}}, "ab12c", 4, "12"},
        PlaceCase{"missing", {{"aaaaa", 90}}, "ab12c", 0, ""},
        PlaceCase{"empty", {}, "ab12c", 0, ""},
        PlaceCase{"listed twice: the better row", {{"ab12c", 1}, {"aaaaa", 50}, {"ab12c", 60}}, "ab12c", 1, "-"}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(RankingTable, AWriteIsOneCompactMember) {
    EXPECT_EQ(platform::RankingUploadBody("ab12c", 57), R"({"ab12c":57})");
    EXPECT_TRUE(platform::IsPlayerId("0a9fe"));
    // Each text breaks the form of an id in its own way: no characters, one too few, one too many,
    // capitals, a letter past f, a space, and path characters of the right length.
    for (const char* bad : {"", "ab12", "ab12c0", "AB12C", "ab12g", "ab 2c", "../.."})
        EXPECT_FALSE(platform::IsPlayerId(bad)) << bad;
}

}  // namespace
}  // namespace platform_test
