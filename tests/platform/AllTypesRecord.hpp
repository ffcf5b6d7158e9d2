/*
 * Supplies a record that can be filled with either of two fixed value sets and then compared field
 * by field. A test can start from Before(), let a platform::FieldVisitor overwrite the fields
 * through VisitFields, and ask FieldsEqualTo which of them were left alone.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Record.hpp"

namespace platform_test {

// One field of every type the store knows.
struct AllTypesFields {
    int number = 0;
    float ratio = 0.0f;
    bool flag = false;
    std::string text;
    std::vector<int> numbers;
    std::vector<bool> flags;
    std::vector<std::string> texts;
};

// The data sits in a plain base and the visiting interface comes from platform::Record. A new
// field needs a line in VisitFields, Before, Stored and FieldsEqualTo as well.
struct AllTypesRecord final : AllTypesFields, platform::Record {
    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("number", number);
        v.Field("ratio", ratio);
        v.Field("flag", flag);
        v.Field("text", text);
        v.Field("numbers", numbers);
        v.Field("flags", flags);
        v.Field("texts", texts);
    }

    // Two value sets that differ in every field.
    static AllTypesRecord Before() {
        AllTypesRecord r;
        r.number = -7;
        r.ratio = 0.25f;
        r.flag = false;
        r.text = "before";
        r.numbers = {9, 9};
        r.flags = {false};
        r.texts = {"old"};
        return r;
    }
    static AllTypesRecord Stored() {
        AllTypesRecord r;
        r.number = 42;
        // One third has no exact binary form, unlike 0.25f in Before, so a round trip that drops
        // digits gives back a different float.
        r.ratio = 1.0f / 3.0f;
        r.flag = true;
        r.text = "stored";
        r.numbers = {1, -2, 3};
        r.flags = {true, false, true, true, false};
        // The empty string in the middle shows up a list format that drops or merges empty
        // elements.
        r.texts = {"a", "", "c"};
        return r;
    }

    // Names of the fields that still hold `before`'s value.
    std::vector<std::string> FieldsEqualTo(const AllTypesRecord& before) const {
        // Stays empty when every field has changed.
        std::vector<std::string> same;
        if (number == before.number) same.push_back("number");
        if (ratio == before.ratio) same.push_back("ratio");
        if (flag == before.flag) same.push_back("flag");
        if (text == before.text) same.push_back("text");
        if (numbers == before.numbers) same.push_back("numbers");
        if (flags == before.flags) same.push_back("flags");
        if (texts == before.texts) same.push_back("texts");
        return same;
    }
};

}  // namespace platform_test
