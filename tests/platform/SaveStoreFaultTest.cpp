// The save store on a full disk, a database held by another program, damage found in a file that is
// ours, copies of a stored record, names too long to open, and what a save costs in memory.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>

#include "alloc/AllocationCounter.hpp"
#include "platform/AllTypesRecord.hpp"
#include "platform/RecordJson.hpp"
#include "platform/SampleRecord.hpp"
#include "platform/SaveFiles.hpp"
#include "platform/SaveStore.hpp"
#include "platform/SaveStoreMemory.hpp"
#include "platform/TempDir.hpp"
#include "platform/TinyDisk.hpp"

namespace platform_test {
namespace {

using platform::SaveStore;

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// ---- A full disk ----

TEST(SaveStoreFullDisk, ASmallDiskKeepsSavingBecauseTheLogIsEmptiedWhenItFillsTheDisk) {
    TempDir dir;
    TinyDisk disk(1 << 30);
    SaveStore store(dir.path());
    SampleRecord record;
    record.Fill(0);
    ASSERT_TRUE(store.Save("data", record));
    // Room for the database and a few saves' worth of log: far less than the log grows to between the
    // checkpoints SQLite makes on its own.
    disk.SetCapacity(disk.used() + 48 * 1024);
    ::testing::internal::CaptureStderr();
    for (int n = 1; n <= 400; ++n) {
        record.Fill(n);
        ASSERT_TRUE(store.Save("data", record)) << "save " << n;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(store.lastSaveFailed());
    SampleRecord loaded;
    ASSERT_TRUE(store.Load("data", loaded));
    EXPECT_EQ(loaded, record);
}

TEST(SaveStoreFullDisk, FailuresAreToldWhenTheyChangeAndSavingResumesWhenThereIsRoom) {
    TempDir dir;
    TinyDisk disk(1 << 30);
    SaveStore store(dir.path());
    AllTypesRecord record = AllTypesRecord::Stored();
    ASSERT_TRUE(store.Save("data", record));
    disk.SetCapacity(disk.used());  // not one more byte

    // Each record longer than the last, so no save fits in the room the files already take.
    ::testing::internal::CaptureStderr();
    for (int n = 1; n <= 20; ++n) {
        record.text = std::string(65536 + static_cast<std::size_t>(n) * 8192, 'x');
        EXPECT_FALSE(store.Save("data", record)) << "save " << n;
        EXPECT_TRUE(store.lastSaveFailed());
    }
    const std::string failing = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(failing), 1) << failing;
    EXPECT_NE(failing.find("database or disk is full"), std::string::npos) << failing;
    EXPECT_NE(failing.find(store.databasePath().string()), std::string::npos) << failing;

    disk.SetCapacity(1 << 30);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Save("data", record));
    const std::string resumed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.lastSaveFailed());
    EXPECT_EQ(Lines(resumed), 1) << resumed;
    EXPECT_NE(resumed.find("works again"), std::string::npos) << resumed;

    SaveStore reopened(dir.path());
    AllTypesRecord loaded = AllTypesRecord::Before();
    ASSERT_TRUE(reopened.Load("data", loaded));
    EXPECT_EQ(loaded.text, record.text);
}

// ---- A database held by another program ----

TEST(SaveStoreHeld, ADatabaseLockedByAnotherProgramIsNeitherMissingNorReplaced) {
    TempDir dir;
    SampleRecord stored;
    stored.Fill(87);
    {
        SaveStore store(dir.path());
        ASSERT_TRUE(store.Save("data", stored));
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "save.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE records SET value = value WHERE key = 'data';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    ::testing::internal::CaptureStderr();
    SaveStore store(dir.path());
    EXPECT_FALSE(store.ready());
    EXPECT_FALSE(store.problem().empty());
    SampleRecord fresh;
    fresh.Fill(1);
    EXPECT_FALSE(store.Exists("data"));
    EXPECT_FALSE(store.Save("data", fresh));
    EXPECT_TRUE(store.lastSaveFailed());
    ::testing::internal::GetCapturedStderr();

    // Once the other program lets go the store works again, but a store that never read the record
    // still does not replace it.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save("data", fresh));
    ::testing::internal::GetCapturedStderr();
    SampleRecord loaded;
    ASSERT_TRUE(store.Load("data", loaded));
    EXPECT_EQ(loaded, stored);
    EXPECT_TRUE(store.Save("data", fresh));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
}

// ---- Damage found in a file that is ours ----

struct DamagedFiles {
    std::string database;
    std::string log;  // the -wal file; empty when there is none
};

// Written by our schema in the old journal mode, then its table lost: our marks, nothing to read.
DamagedFiles OursWithoutItsTable(const std::filesystem::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open((scratch / "save.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA application_id=1397115972; PRAGMA user_version=1; "
                 "CREATE TABLE other (value TEXT); INSERT INTO other VALUES ('x');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return {ReadFile(scratch / "save.db"), ""};
}

// A real save whose table was dropped by a commit still in its log: both files as a kill left them.
DamagedFiles TableDroppedInItsLog(const std::filesystem::path& scratch) {
    SaveStore store(scratch);
    SampleRecord record;
    record.Fill(4);
    store.Save("data", record);
    sqlite3* db = nullptr;
    sqlite3_open((scratch / "save.db").c_str(), &db);
    sqlite3_exec(db, "DROP TABLE records;", nullptr, nullptr, nullptr);
    DamagedFiles files{ReadFile(scratch / "save.db"), ReadFile(scratch / "save.db-wal")};
    sqlite3_close(db);
    return files;
}

struct DamageCase {
    const char* what;
    std::function<DamagedFiles(const std::filesystem::path&)> make;
};

class SaveStoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SaveStoreDamage, IsDecidedBeforeAnyWriteSoTheKeptCopyIsByteIdenticalWithItsLog) {
    TempDir scratch;
    TempDir dir;
    const DamagedFiles damaged = GetParam().make(scratch.path());
    ASSERT_FALSE(damaged.database.empty());
    WriteFile(dir.path() / "save.db", damaged.database);
    if (!damaged.log.empty()) WriteFile(dir.path() / "save.db-wal", damaged.log);

    ::testing::internal::CaptureStderr();
    SaveStore store(dir.path());
    EXPECT_FALSE(store.Exists("data"));
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(messages), 1) << messages;

    const std::vector<std::filesystem::path> aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == damaged.database) << "the kept database must be the file as found";
    if (!damaged.log.empty()) {
        EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == damaged.log) << "the kept log must be as found";
    }
    SampleRecord record;
    record.Fill(5);
    EXPECT_TRUE(store.Save("data", record));
}

INSTANTIATE_TEST_SUITE_P(Files, SaveStoreDamage,
                         ::testing::Values(DamageCase{.what = "OursWithoutItsTable", .make = OursWithoutItsTable},
                                           DamageCase{.what = "TableDroppedInItsLog", .make = TableDroppedInItsLog}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- Copies of a stored record ----

TEST(SaveStoreCopy, KeepsTheRecordAsStoredUnderADatedNameAndNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    SaveStore store(dir.path());
    AllTypesRecord first = AllTypesRecord::Stored();
    ASSERT_TRUE(store.Save("data", first));
    std::string firstText;
    platform::WriteRecordJson(first, firstText);

    ::testing::internal::CaptureStderr();
    const std::filesystem::path copy = store.KeepCopy("data", "a field was wrong");
    const std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.parent_path(), dir.path());
    EXPECT_TRUE(copy.filename().string().starts_with("data-20")) << copy;
    EXPECT_EQ(copy.extension(), ".json");
    EXPECT_EQ(ReadFile(copy), firstText);
    EXPECT_NE(told.find("a field was wrong"), std::string::npos) << told;
    EXPECT_NE(told.find(copy.string()), std::string::npos) << told;

    AllTypesRecord second = AllTypesRecord::Before();
    ASSERT_TRUE(store.Save("data", second));
    ::testing::internal::CaptureStderr();
    const std::filesystem::path again = store.KeepCopy("data", "again");
    ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(again.empty());
    EXPECT_NE(again, copy);
    EXPECT_EQ(ReadFile(copy), firstText);
    EXPECT_TRUE(store.KeepCopy("nothing stored", "none").empty());
}

// ---- Names SQLite cannot open ----

TEST(SaveStorePath, LongerThanSQLiteAcceptsIsAProblemNamedAsSuch) {
    TempDir dir;
    std::filesystem::path deep = dir.path();
    for (int i = 0; i < 6; ++i)
        deep /= std::string(100, 'a' + static_cast<char>(i));
    SaveStore store(deep);
    EXPECT_FALSE(store.ready());
    EXPECT_NE(store.problem().find("longer than"), std::string::npos) << store.problem();
    ::testing::internal::CaptureStderr();
    AllTypesRecord record = AllTypesRecord::Stored();
    EXPECT_FALSE(store.Save("data", record));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.lastSaveFailed());
}

// ---- Memory ----

TEST(SaveStoreMemory, ASaveTakesNothingFromTheHeapOnceWarm) {
    TempDir dir;
    sqlite3_shutdown();  // in case another test of this process started SQLite on its own allocator
    ASSERT_TRUE(platform::SaveStoreMemory::Install());
    SaveStore store(dir.path());
    std::vector<SampleRecord> records(7);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].Fill(static_cast<int>(i) * 31);
    // Past SQLite's first checkpoint of the log, which needs blocks of its own.
    for (int n = 0; n < 1500; ++n)
        ASSERT_TRUE(store.Save("data", records[static_cast<std::size_t>(n) % records.size()]));
    const std::int64_t heapBefore = platform::SaveStoreMemory::HeapAllocations();
    const AllocationCounter allocations;
    for (int n = 0; n < 1500; ++n)
        ASSERT_TRUE(store.Save("data", records[static_cast<std::size_t>(n) % records.size()]));
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(platform::SaveStoreMemory::HeapAllocations(), heapBefore);
}

}  // namespace
}  // namespace platform_test
