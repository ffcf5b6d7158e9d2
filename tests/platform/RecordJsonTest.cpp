/*
 * Checks how a record is read from and written to JSON, using a record with one field of each of
 * seven types. Each reading case names one field, and the test counts how many fields still equal
 * their values from before: 6 when the value was taken, 7 when it was left out. The remaining
 * tests cover JSON that is not an object and the order of the written members.
 */
#include "platform/RecordJson.hpp"

#include <gtest/gtest.h>

#include "platform/AllTypesRecord.hpp"

namespace platform_test {
namespace {

struct JsonCase {
    const char* what;
    const char* json;
    bool taken;  // whether the one field named in the object is read
};

class RecordJsonTest : public ::testing::TestWithParam<JsonCase> {};

// Values a visitor cannot write but a hand-edited or foreign file can hold.
TEST_P(RecordJsonTest, TakesAFieldOnlyWhenItsValueFitsWhole) {
    // Malformed text makes parse throw, so each case has to be valid JSON that is wrong only in
    // its type or range.
    const auto object = nlohmann::ordered_json::parse(GetParam().json);
    AllTypesRecord record = AllTypesRecord::Before();
    platform::RecordFromJson(object, record);
    // A taken value is noticed only if it differs from the one Before gives that field. A new case
    // with taken set to true must therefore use a different value, or it counts as untouched.
    const std::size_t untouched = record.FieldsEqualTo(AllTypesRecord::Before()).size();
    EXPECT_EQ(untouched, GetParam().taken ? 6u : 7u);
}

// One unsuitable element refuses a whole list, so no shortened list is stored. The large numbers
// are ones a plain cast would turn into believable values: 4294967296 cut to 32 bits is 0, and
// 18446744073709551615 read as signed is -1. For floats, 1e300 fits a double but not a float,
// while the whole number 7 is taken.
INSTANTIATE_TEST_SUITE_P(Values, RecordJsonTest,
                         ::testing::Values(JsonCase{"IntListWithText", R"({"numbers": [1, "2", 3]})", false},
                                           JsonCase{"IntListWithFraction", R"({"numbers": [1, 2.5]})", false},
                                           JsonCase{"IntListWithNull", R"({"numbers": [1, null]})", false},
                                           JsonCase{"IntListWithBigValue", R"({"numbers": [1, 4294967296]})", false},
                                           JsonCase{"EmptyIntList", R"({"numbers": []})", true},
                                           JsonCase{"BoolListWithInt", R"({"flags": [true, 1]})", false},
                                           JsonCase{"TextListWithNull", R"({"texts": ["a", null]})", false},
                                           JsonCase{"TextListNested", R"({"texts": [["a"]]})", false},
                                           JsonCase{"IntAboveRange", R"({"number": 2147483648})", false},
                                           JsonCase{"IntBelowRange", R"({"number": -2147483649})", false},
                                           JsonCase{"IntLowest", R"({"number": -2147483648})", true},
                                           JsonCase{"IntHighest", R"({"number": 2147483647})", true},
                                           JsonCase{"IntHugeUnsigned", R"({"number": 18446744073709551615})", false},
                                           JsonCase{"IntNull", R"({"number": null})", false},
                                           JsonCase{"IntObject", R"({"number": {"value": 1}})", false},
                                           JsonCase{"FloatBeyondRange", R"({"ratio": 1e300})", false},
                                           JsonCase{"FloatFromInt", R"({"ratio": 7})", true},
                                           JsonCase{"TextEmpty", R"({"text": ""})", true}),
                         [](const ::testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.what); });

TEST(RecordJson, ANonObjectChangesNothing) {
    // The quoted text equals a field name, yet it is a JSON string and so has no members to read.
    for (const char* text : {"null", "[1, 2]", "\"number\"", "42"}) {
        AllTypesRecord record = AllTypesRecord::Before();
        platform::RecordFromJson(nlohmann::ordered_json::parse(text), record);
        EXPECT_EQ(record.FieldsEqualTo(AllTypesRecord::Before()).size(), 7u) << text;
    }
}

TEST(RecordJson, FieldsAreWrittenInTheOrderListed) {
    AllTypesRecord record = AllTypesRecord::Stored();
    const auto object = platform::RecordToJson(record);
    std::vector<std::string> names;
    // The order is visible only because the returned object keeps insertion order. The library's
    // default object type sorts its keys, which would put flag first.
    for (const auto& [name, value] : object.items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"number", "ratio", "flag", "text", "numbers", "flags", "texts"}));
}

}  // namespace
}  // namespace platform_test
