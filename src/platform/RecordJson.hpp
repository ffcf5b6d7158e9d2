#pragma once

#include <nlohmann/json.hpp>

#include "platform/Record.hpp"

namespace platform {

// A record as one JSON object of its fields by name, in the order the record lists them.
nlohmann::ordered_json RecordToJson(Record& record);

// Overwrites only the fields the object holds with a value of the field's own type; anything else
// (absent, wrong type, a list with one wrong element, an int outside 32 bits) leaves the field as it was.
void RecordFromJson(const nlohmann::ordered_json& object, Record& record);

}  // namespace platform
