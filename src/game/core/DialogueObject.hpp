#pragma once

#include <string>
#include <vector>

// A data asset of story text lines, picked by index.
struct DialogueObject {
    std::vector<std::string> str;
};
