#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/Record.hpp"

namespace platform {

// Writes the record as one JSON object of its fields by name, in the order the record lists them, into
// `text` (cleared first). Text that is not UTF-8 gets replacement characters; a float that is not finite is
// written as null. Reusing `text` keeps a save free of allocations once it has grown to a record's size.
void WriteRecordJson(Record& record, std::string& text);

// The same object as parsed JSON.
nlohmann::ordered_json RecordToJson(Record& record);

// Overwrites only the fields the object holds with a value of the field's own type; anything else
// (absent, wrong type, a list with one wrong element, an int outside 32 bits) leaves the field as it was.
// Returns how many fields the object held that could not be taken that way.
int RecordFromJson(const nlohmann::ordered_json& object, Record& record);

}  // namespace platform
