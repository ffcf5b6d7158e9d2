#include "platform/SaveStore.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <system_error>

#include <unistd.h>

#include "platform/RecordJson.hpp"
#include "platform/SaveStoreMemory.hpp"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "save.db";
// Marks the file as ours, so another program's database in its place counts as unreadable.
constexpr int kApplicationId = 0x53464c44;
constexpr int kSchemaVersion = 1;

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// First column of the first row as text; an empty text when there is no row.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    out.clear();
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (text != nullptr) out = reinterpret_cast<const char*>(text);
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    std::string text;
    const int code = QueryText(db, sql, text);
    out = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    return code;
}

std::string LocalStamp(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

bool AnyExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// SQLite keeps these beside the database; they travel with it so a stale log never meets a new file.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

}  // namespace

SaveStore::SaveStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)), path_(dataDir_ / kFileName) {
    SaveStoreMemory::Install();
    EnsureOpen();  // a failure is told by whoever asks next, and is in problem()
}

SaveStore::~SaveStore() {
    Close();
}

bool SaveStore::Exists(const std::string& key) {
    Json object;
    return Lookup(key, object) == ReadResult::Found;
}

SaveStore::LoadResult SaveStore::Load(const std::string& key, Record& record) {
    Json object;
    if (Lookup(key, object) != ReadResult::Found) return {};
    return {.found = true, .rejectedFields = RecordFromJson(object, record)};
}

bool SaveStore::Save(const std::string& key, Record& record) {
    // A record that is there but could not be read is never replaced by one made without it.
    if (lookupFailed_) {
        SaveFailed(SQLITE_CANTOPEN);
        return false;
    }
    WriteRecordJson(record, text_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen()) {
            SaveFailed(failedCode_ != 0 ? failedCode_ : SQLITE_CANTOPEN);
            return false;
        }
        const int code = Write(key);
        if (code == SQLITE_DONE) {
            PlaceInDatabase();
            if (saveFailure_ != 0) Report("save: saving to " + path_.string() + " works again");
            saveFailure_ = 0;
            lastSaveFailed_ = false;
            return true;
        }
        if (attempt > 0) {
            SaveFailed(code);
            return false;
        }
        if (IsDamage(code)) {
            damage_ = sqlite3_errstr(code);
            MoveAside();
        } else if ((code & 0xff) != SQLITE_FULL || !FreeLogSpace()) {
            SaveFailed(code);
            return false;
        }
    }
    return false;
}

int SaveStore::Write(const std::string& key) {
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(write_, 2, text_.data(), static_cast<int>(text_.size()), SQLITE_STATIC);
    // One statement in autocommit mode is one transaction: the record is replaced whole or not at all.
    const int code = sqlite3_step(write_);
    sqlite3_reset(write_);
    sqlite3_clear_bindings(write_);
    return code;
}

// The first record of a session goes from the log into the database at once, so the database already
// holds every page a save rewrites: emptying the log on a full disk then needs no new room.
void SaveStore::PlaceInDatabase() {
    if (placed_) return;
    placed_ = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
}

// On a full disk the log is what grew: its commits go into the database and the log starts again empty.
bool SaveStore::FreeLogSpace() {
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

void SaveStore::SaveFailed(int code) {
    lastSaveFailed_ = true;
    if (code == saveFailure_) return;
    saveFailure_ = code;
    const std::string why = lookupFailed_ ? "its stored record could not be read" : sqlite3_errstr(code);
    Report("save: could not save to " + path_.string() + ": " + why + "; trying again at the next save");
}

SaveStore::ReadResult SaveStore::Lookup(const std::string& key, Json& object) {
    if (!EnsureOpen()) {
        lookupFailed_ = true;
        Report("save: could not read " + path_.string() + ": " + problem_);
        return ReadResult::Failed;
    }
    sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int code = sqlite3_step(read_);
    if (code == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
        const int length = sqlite3_column_bytes(read_, 0);
        object = text == nullptr ? Json() : Json::parse(text, text + length, nullptr, false);
    }
    sqlite3_reset(read_);
    sqlite3_clear_bindings(read_);
    if (code == SQLITE_ROW && object.is_object()) {
        lookupFailed_ = false;
        return ReadResult::Found;
    }
    if (code == SQLITE_DONE) {
        lookupFailed_ = false;
        return ReadResult::Missing;
    }
    if (code == SQLITE_ROW || IsDamage(code)) {
        damage_ = code == SQLITE_ROW ? "a record is not a JSON object" : sqlite3_errstr(code);
        if (MoveAside() && EnsureOpen()) {
            lookupFailed_ = false;
            return ReadResult::Missing;
        }
    } else {
        Report("save: could not read " + path_.string() + ": " + sqlite3_errstr(code));
    }
    lookupFailed_ = true;
    return ReadResult::Failed;
}

std::filesystem::path SaveStore::KeepCopy(const std::string& key, const std::string& reason) {
    if (!EnsureOpen()) return {};
    sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string text;
    const int code = sqlite3_step(read_);
    if (code == SQLITE_ROW) {
        const char* stored = reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
        if (stored != nullptr) text.assign(stored, static_cast<std::size_t>(sqlite3_column_bytes(read_, 0)));
    }
    sqlite3_reset(read_);
    sqlite3_clear_bindings(read_);
    if (code != SQLITE_ROW) return {};

    // Never onto an existing file: a copy kept earlier the same day stays as it is.
    const std::string base = (dataDir_ / (key + "-" + LocalStamp("%Y-%m-%d"))).string();
    std::filesystem::path target = base + ".json";
    for (int n = 1; AnyExists(target); ++n) {
        target = base + "-" + std::to_string(n) + ".json";
    }
    std::FILE* file = std::fopen(target.c_str(), "wbx");
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                   std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    if (file != nullptr && std::fclose(file) != 0) written = false;
    if (!written) {
        std::error_code error;
        if (file != nullptr) std::filesystem::remove(target, error);
        Report("save: " + reason + "; no copy of the stored record could be kept in " + dataDir_.string());
        return {};
    }
    Report("save: " + reason + "; the stored record is kept as " + target.string());
    return target;
}

bool SaveStore::EnsureOpen() {
    if (db_ != nullptr) return true;
    if (stuck_) return false;
    std::error_code error;
    std::filesystem::create_directories(dataDir_, error);
    // A damaged file gets one chance to be replaced by a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const OpenResult result = TryOpen();
        if (result == OpenResult::Ready) {
            problem_.clear();
            return true;
        }
        if (result == OpenResult::Failed || attempt > 0) {
            Close();
            if (result == OpenResult::Damaged) problem_ = damage_;
            return false;
        }
        if (!MoveAside()) return false;
    }
    return false;
}

SaveStore::OpenResult SaveStore::Fail(int code) {
    failedCode_ = code;
    if (!IsDamage(code)) {
        problem_ = sqlite3_errstr(code);
        return OpenResult::Failed;
    }
    damage_ = sqlite3_errstr(code);
    return OpenResult::Damaged;
}

SaveStore::OpenResult SaveStore::TryOpen() {
    std::error_code error;
    const auto status = std::filesystem::status(path_, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        damage_ = "not a file";
        return OpenResult::Damaged;
    }
    // SQLite refuses longer names with a bare "unable to open"; the log's name is the longest it makes.
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::size_t longest = std::filesystem::absolute(path_, error).string().size() + std::strlen("-journal");
    if (vfs != nullptr && longest >= static_cast<std::size_t>(vfs->mxPathname)) {
        failedCode_ = SQLITE_CANTOPEN;
        problem_ = "its path is longer than the " + std::to_string(vfs->mxPathname - 1) + " bytes SQLite accepts";
        return OpenResult::Failed;
    }
    const int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) return Fail(code);
    sqlite3_extended_result_codes(db_, 1);
    // No busy wait: the data directory's lock keeps other games out, and a save never stalls a frame.
    bool fresh = false;
    const OpenResult checked = CheckOurs(fresh);
    if (checked != OpenResult::Ready) return checked;
    return PrepareForWriting(fresh);
}

// Only reads, so that a file found damaged or foreign is moved aside exactly as it was found.
SaveStore::OpenResult SaveStore::CheckOurs(bool& fresh) {
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    int code = SQLITE_OK;
    if ((code = QueryInt(db_, "PRAGMA application_id", applicationId)) != SQLITE_OK) return Fail(code);
    if ((code = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) return Fail(code);
    if ((code = QueryInt(db_, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return Fail(code);
    fresh = applicationId == 0 && version == 0 && objects == 0;
    if (fresh) return OpenResult::Ready;
    if (applicationId != kApplicationId || version != kSchemaVersion) {
        damage_ = "not a save database of this version";
        return OpenResult::Damaged;
    }
    std::string check;
    if ((code = QueryText(db_, "PRAGMA quick_check", check)) != SQLITE_OK) return Fail(code);
    if (check != "ok") {
        damage_ = "integrity check failed";
        return OpenResult::Damaged;
    }
    int tables = 0;
    code = QueryInt(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'records'", tables);
    if (code != SQLITE_OK) return Fail(code);
    if (tables != 1) {
        damage_ = "records table missing";
        return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

SaveStore::OpenResult SaveStore::PrepareForWriting(bool fresh) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        failedCode_ = SQLITE_READONLY;
        problem_ = "the file cannot be written";
        return OpenResult::Failed;
    }
    // WAL makes a commit one append to the log; NORMAL sync keeps every commit atomic across a kill
    // (a power cut may lose the latest ones, never tear one).
    std::string mode;
    int code = SQLITE_OK;
    if ((code = QueryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Fail(code);
    if (mode != "wal") {
        failedCode_ = SQLITE_CANTOPEN;
        problem_ = "its write-ahead log cannot be kept there";
        return OpenResult::Failed;
    }
    if ((code = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(code);
    }
    if (fresh) {
        const std::string schema =
            "BEGIN;"
            // A rowid table: a whole record fits in one leaf page, so a save rewrites one page.
            "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) +
            ";"
            "COMMIT;";
        code = sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return Fail(code);
        }
    }
    code = sqlite3_prepare_v3(db_,
                              "INSERT INTO records (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v3(db_, "SELECT value FROM records WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                  &read_, nullptr);
    }
    if (code != SQLITE_OK) return Fail(code);
    return OpenResult::Ready;
}

void SaveStore::Close() {
    sqlite3_finalize(write_);
    sqlite3_finalize(read_);
    write_ = nullptr;
    read_ = nullptr;
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SaveStore::MoveAside() {
    // A damaged file is left as it is: no checkpoint into it on the way out.
    if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    Close();

    // Never onto an existing file: earlier copies are kept as well.
    const std::string base = path_.string() + ".unreadable-" + LocalStamp("%Y%m%d-%H%M%S");
    std::filesystem::path target = base;
    for (int n = 1; AnyExists(target) || AnyExists(WithSuffix(target, "-wal")); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(path_, target, error);
    if (error) {
        Report("save: " + path_.string() + " could not be read (" + damage_ + ") nor moved aside: " + error.message());
        // Retrying would only print the same line at every save; this session runs without a store.
        stuck_ = true;
        problem_ = damage_ + ", and it could not be moved aside";
        return false;
    }
    for (const char* suffix : kSideFiles) {
        const std::filesystem::path side = WithSuffix(path_, suffix);
        if (AnyExists(side)) std::filesystem::rename(side, WithSuffix(target, suffix), error);
    }
    Report("save: " + path_.string() + " could not be read (" + damage_ + "); kept as " + target.string() +
           ", starting with no saved record");
    return true;
}

void SaveStore::Report(const std::string& what) {
    // A lasting fault would otherwise print the same line at every save.
    if (what == reported_) return;
    reported_ = what;
    std::cerr << what << '\n';
}

}  // namespace platform
