/*
 * Reads and writes whole files as raw bytes and finds the databases set aside in a directory, so
 * tests can plant a file and later compare what was kept of it.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform_test {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The copies a damaged database was moved to (the database files themselves, not their side files).
inline std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("save.db.") && !side) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting by path makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace platform_test
