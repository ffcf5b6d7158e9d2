#pragma once

#include <string>

namespace platform_test {

// A case's description as a test name: letters, digits and underscores only.
inline std::string TestName(const char* what) {
    std::string name = what;
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain) c = '_';
    }
    return name;
}

}  // namespace platform_test
