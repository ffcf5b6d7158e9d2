#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Record.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Key -> record store in one SQLite database, `save.db` in the data directory. Each record is a JSON
// object of its fields by name, written in a single commit so a kill at any moment leaves the previous
// or the new record. A database that cannot be read is moved aside (kept) and the store starts empty.
// Main thread only; every call finishes before it returns and none throws.
class SaveStore {
public:
    explicit SaveStore(std::filesystem::path dataDir);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool Exists(const std::string& key);
    // True once the record is committed.
    bool Save(const std::string& key, Record& record);
    // Overwrites only the fields the stored record holds with a value of their own type.
    // False when there is no stored record (the record is left untouched).
    bool Load(const std::string& key, Record& record);

    const std::filesystem::path& databasePath() const { return path_; }

private:
    enum class OpenResult { Ready, Damaged, Failed };

    bool EnsureOpen();
    OpenResult TryOpen();
    // The result of a failed SQLite call: damage means the file is not (or no longer) a readable save.
    OpenResult Fail(int code);
    void Close();
    bool MoveAside();
    // Fills `object` with the stored record; false when there is none or it cannot be read.
    bool Read(const std::string& key, nlohmann::ordered_json& object);
    void ReportFailure(const char* what, int code);

    std::filesystem::path dataDir_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    std::string damage_;
    int failedCode_ = 0;
    bool failureReported_ = false;
    bool stuck_ = false;
};

}  // namespace platform
