#include "platform/SaveStore.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <system_error>

#include "platform/RecordJson.hpp"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "save.db";
// Marks the file as ours, so another program's database in its place counts as unreadable.
constexpr int kApplicationId = 0x53464c44;
constexpr int kSchemaVersion = 1;
// Another copy of the game may briefly hold the write lock; a save never waits longer than this.
constexpr int kBusyMilliseconds = 1000;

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

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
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
    EnsureOpen();
}

SaveStore::~SaveStore() {
    Close();
}

bool SaveStore::Exists(const std::string& key) {
    Json object;
    return Read(key, object);
}

bool SaveStore::Save(const std::string& key, Record& record) {
    // Text that is not UTF-8 is stored with replacement characters rather than refused.
    const std::string text = RecordToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen()) return false;
        sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(write_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        // One statement in autocommit mode is one transaction: the record is replaced whole or not at all.
        const int code = sqlite3_step(write_);
        sqlite3_reset(write_);
        sqlite3_clear_bindings(write_);
        if (code == SQLITE_DONE) {
            failureReported_ = false;
            return true;
        }
        if (!IsDamage(code) || attempt > 0) {
            ReportFailure("save to", code);
            return false;
        }
        damage_ = sqlite3_errstr(code);
        MoveAside();
    }
    return false;
}

bool SaveStore::Load(const std::string& key, Record& record) {
    Json object;
    if (!Read(key, object)) return false;
    RecordFromJson(object, record);
    return true;
}

bool SaveStore::Read(const std::string& key, Json& object) {
    if (!EnsureOpen()) return false;
    sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int code = sqlite3_step(read_);
    if (code == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
        const int length = sqlite3_column_bytes(read_, 0);
        object = text == nullptr ? Json() : Json::parse(text, text + length, nullptr, false);
    }
    sqlite3_reset(read_);
    sqlite3_clear_bindings(read_);
    if (code == SQLITE_ROW) {
        if (object.is_object()) return true;
        damage_ = "a record is not a JSON object";
        MoveAside();
        EnsureOpen();
        return false;
    }
    if (code == SQLITE_DONE) return false;
    if (IsDamage(code)) {
        damage_ = sqlite3_errstr(code);
        MoveAside();
        EnsureOpen();
        return false;
    }
    ReportFailure("read", code);
    return false;
}

bool SaveStore::EnsureOpen() {
    if (db_ != nullptr) return true;
    if (stuck_) return false;
    std::error_code error;
    std::filesystem::create_directories(dataDir_, error);
    // A damaged file gets one chance to be replaced by a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const OpenResult result = TryOpen();
        if (result == OpenResult::Ready) return true;
        if (result == OpenResult::Failed || attempt > 0) {
            Close();
            ReportFailure("open", failedCode_);
            return false;
        }
        if (!MoveAside()) return false;
    }
    return false;
}

SaveStore::OpenResult SaveStore::Fail(int code) {
    failedCode_ = code;
    if (!IsDamage(code)) return OpenResult::Failed;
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

    int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) return Fail(code);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyMilliseconds);

    // Only read until the file is known to be ours, so anything else stays exactly as it was found.
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    if ((code = QueryInt(db_, "PRAGMA application_id", applicationId)) != SQLITE_OK) return Fail(code);
    if ((code = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) return Fail(code);
    if ((code = QueryInt(db_, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return Fail(code);
    const bool fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh) {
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
    }

    // WAL makes a commit one append to the log; NORMAL sync keeps every commit atomic across a kill
    // (a power cut may lose the latest ones, never tear one).
    std::string mode;
    if ((code = QueryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Fail(code);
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
    if (code != SQLITE_OK) {
        // Our marks on a file without our table: it is not a save this code can read.
        if ((code & 0xff) == SQLITE_ERROR) {
            damage_ = "records table missing";
            return OpenResult::Damaged;
        }
        return Fail(code);
    }
    failureReported_ = false;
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
    const std::string base = path_.string() + ".unreadable-" + LocalStamp();
    std::filesystem::path target = base;
    for (int n = 1; AnyExists(target) || AnyExists(WithSuffix(target, "-wal")); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(path_, target, error);
    if (error) {
        std::cerr << "save: " << path_.string() << " could not be read (" << damage_
                  << ") nor moved aside: " << error.message() << '\n';
        // Retrying would only print the same line at every save; this session runs without a store.
        stuck_ = true;
        return false;
    }
    for (const char* suffix : kSideFiles) {
        const std::filesystem::path side = WithSuffix(path_, suffix);
        if (AnyExists(side)) std::filesystem::rename(side, WithSuffix(target, suffix), error);
    }
    std::cerr << "save: " << path_.string() << " could not be read (" << damage_ << "); kept as " << target.string()
              << ", starting with no saved record\n";
    return true;
}

void SaveStore::ReportFailure(const char* what, int code) {
    // A lasting fault (full disk, locked file) would otherwise print once per save.
    if (failureReported_) return;
    failureReported_ = true;
    std::cerr << "save: could not " << what << ' ' << path_.string() << ": " << sqlite3_errstr(code) << '\n';
}

}  // namespace platform
