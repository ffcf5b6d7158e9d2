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
// or the new record. A database that cannot be read is moved aside (kept byte for byte, with its log)
// and the store starts empty. One game uses a data directory at a time (DataDirLock), so nothing waits
// for a lock here: a database held by another program is a failure, never an empty store.
// Main thread only; every call finishes before it returns and none throws.
class SaveStore {
public:
    struct LoadResult {
        bool found = false;
        // Stored fields that could not be taken: a wrong type, a list with a wrong element, an int outside
        // 32 bits.
        int rejectedFields = 0;
        explicit operator bool() const { return found; }
    };

    explicit SaveStore(std::filesystem::path dataDir);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;
    // Between saves: room for a record twice as long as the last, so a save does not grow the buffer.
    void GrowAhead() {
        constexpr std::size_t kFirstRecordRoom = 16 * 1024;
        const std::size_t want = std::max(kFirstRecordRoom, 2 * text_.size());
        if (text_.capacity() < want - want / 4) text_.reserve(want);
    }

    // The database is open and can be written; `problem()` says why not.
    bool ready() const { return db_ != nullptr; }
    const std::string& problem() const { return problem_; }

    bool Exists(const std::string& key);
    // True once the record is committed. A store that could not read its records refuses to replace them.
    bool Save(const std::string& key, Record& record);
    // Overwrites only the fields the stored record holds with a value of their own type.
    // Not found when there is no stored record (the record is left untouched).
    LoadResult Load(const std::string& key, Record& record);
    // Copies the record stored under `key`, as stored, to a new file beside the database named with the
    // key and today's date, and says why on standard error. Returns the copy's path, or an empty path when
    // nothing could be copied.
    std::filesystem::path KeepCopy(const std::string& key, const std::string& reason);

    // The latest save did not reach the disk.
    bool lastSaveFailed() const { return lastSaveFailed_; }

    const std::filesystem::path& databasePath() const { return path_; }

private:
    enum class OpenResult { Ready, Damaged, Failed };
    enum class ReadResult { Found, Missing, Failed };

    bool EnsureOpen();
    OpenResult TryOpen();
    OpenResult CheckOurs(bool& fresh);
    OpenResult PrepareForWriting(bool fresh);
    // The result of a failed SQLite call: damage means the file is not (or no longer) a readable save.
    OpenResult Fail(int code);
    void Close();
    bool MoveAside();
    // Fills `object` with the stored record. A damaged database is moved aside and reads as missing.
    ReadResult Lookup(const std::string& key, nlohmann::ordered_json& object);
    int Write(const std::string& key);
    void PlaceInDatabase();
    bool FreeLogSpace();
    // Tells a failure once, and again only when it changes.
    void SaveFailed(int code);
    void Report(const std::string& what);

    std::filesystem::path dataDir_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    std::string damage_;
    std::string problem_;
    std::string reported_;  // the last failure told, so a lasting one is told once
    std::string text_;      // the record being written, kept between saves
    int failedCode_ = 0;
    int saveFailure_ = 0;  // SQLite code of the failure the saves are in; 0 while they succeed
    bool lastSaveFailed_ = false;
    bool lookupFailed_ = false;
    bool placed_ = false;
    bool stuck_ = false;
};

}  // namespace platform
