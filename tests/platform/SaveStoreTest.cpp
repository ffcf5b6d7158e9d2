/*
 * Runs the save store against real files in a temporary directory. Most tests save a record, load
 * it into one holding other values and compare, often through a second store so that the data has
 * to come from disk. Other tests plant an unreadable file as save.db and check that it is kept and
 * a new database takes its place. The last one kills a saving child process again and again and
 * checks that the stored record is whole and no older than the last one reported as saved.
 */
#include "platform/SaveStore.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "platform/AllTypesRecord.hpp"
#include "platform/SampleRecord.hpp"
#include "platform/SaveFiles.hpp"
#include "platform/TempDir.hpp"

namespace platform_test {
namespace {

using platform::FieldVisitor;
using platform::SaveStore;

// A record that lists whatever the test gives it.
struct ListedRecord final : platform::Record {
    // Has to be set before the record is saved or loaded, since calling an empty std::function
    // throws.
    std::function<void(FieldVisitor&)> fields;
    void VisitFields(FieldVisitor& v) override { fields(v); }
};

class SaveStoreTest : public ::testing::Test {
protected:
    // Each test gets a fixture of its own and so a new directory. As a member it outlives the
    // stores declared inside the test, so they are closed before it is destroyed.
    TempDir dir;
};

TEST_F(SaveStoreTest, RoundTripKeepsEveryFieldAcrossReopening) {
    SampleRecord saved;
    saved.Fill(12347);
    AllTypesRecord edges = AllTypesRecord::Stored();
    // The nul is added as a char because a literal converted to std::string would end at it.
    edges.text = std::string("quote \" backslash \\ newline \n nul ") + '\0' + " \xed\x95\x9c\xea\xb8\x80";
    edges.numbers = {INT32_MIN, -1, 0, INT32_MAX};
    {
        // The block closes this store, so the loads below go through one that opened the files
        // anew.
        SaveStore store(dir.path());
        ASSERT_TRUE(store.Save("data", saved));
        ASSERT_TRUE(store.Save("edges", edges));
    }
    SaveStore store(dir.path());
    SampleRecord loaded;
    ASSERT_TRUE(store.Load("data", loaded));
    EXPECT_EQ(loaded, saved);

    // 1/3 and 0.1 have no exact binary form and need enough digits to return unchanged; the others
    // are the ends of the float range, the smallest subnormal value and negative zero.
    for (const float value : {1.0f / 3.0f, 0.1f, -2.5f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -0.0f}) {
        AllTypesRecord floats = edges;
        floats.ratio = value;
        ASSERT_TRUE(store.Save("float", floats));
        AllTypesRecord back;
        ASSERT_TRUE(store.Load("float", back));
        EXPECT_EQ(back.ratio, value);
        // -0.0f equals 0.0f, so only the sign bit shows a lost minus.
        EXPECT_EQ(std::signbit(back.ratio), std::signbit(value));
    }
    AllTypesRecord back;
    ASSERT_TRUE(store.Load("edges", back));
    EXPECT_EQ(back.text, edges.text);
    EXPECT_EQ(back.numbers, edges.numbers);
}

TEST_F(SaveStoreTest, SavingReplacesTheWholeRecord) {
    SaveStore store(dir.path());
    SampleRecord first;
    first.Fill(5);
    SampleRecord second;
    second.Fill(1001);  // longer lists than the first
    ASSERT_TRUE(store.Save("data", first));
    ASSERT_TRUE(store.Save("data", second));
    // The id text goes from r1001 back to r5, so a longer text has to give way to a shorter one
    // with nothing left over.
    ASSERT_TRUE(store.Save("data", first));
    SampleRecord loaded;
    // Starting from another filling exposes a field that Load skips: fire would stay at -46142
    // instead of becoming -48806.
    loaded.Fill(77);
    ASSERT_TRUE(store.Load("data", loaded));
    EXPECT_EQ(loaded, first);
}

TEST_F(SaveStoreTest, ExistsOnlyForStoredKeys) {
    {
        SaveStore store(dir.path());
        EXPECT_FALSE(store.Exists("data"));
        AllTypesRecord record = AllTypesRecord::Stored();
        ASSERT_TRUE(store.Save("data", record));
        EXPECT_TRUE(store.Exists("data"));
        // Keys are compared with case, and an empty key is no exception to the rule that only
        // stored keys exist.
        EXPECT_FALSE(store.Exists("Data"));
        EXPECT_FALSE(store.Exists(""));
    }
    SaveStore reopened(dir.path());
    EXPECT_TRUE(reopened.Exists("data"));
}

TEST_F(SaveStoreTest, LoadWithoutRecordLeavesEveryField) {
    SaveStore store(dir.path());
    AllTypesRecord record = AllTypesRecord::Before();
    EXPECT_FALSE(store.Load("data", record));
    EXPECT_EQ(record.FieldsEqualTo(AllTypesRecord::Before()).size(), 7u);
}

TEST_F(SaveStoreTest, LoadOverwritesOnlyTheFieldsTheRecordHolds) {
    SaveStore store(dir.path());
    AllTypesRecord stored = AllTypesRecord::Stored();
    ListedRecord partial;
    partial.fields = [&](FieldVisitor& v) {
        v.Field("number", stored.number);
        v.Field("texts", stored.texts);
        // A stored name the loading record does not list has to be passed over without spoiling
        // the rest.
        v.Field("notListedByTheLoader", stored.flag);
    };
    ASSERT_TRUE(store.Save("data", partial));

    AllTypesRecord loaded = AllTypesRecord::Before();
    ASSERT_TRUE(store.Load("data", loaded));
    EXPECT_EQ(loaded.number, stored.number);
    EXPECT_EQ(loaded.texts, stored.texts);
    // Vectors compare in order, so these names must stand in the order FieldsEqualTo reports them.
    const std::vector<std::string> untouched = {"ratio", "flag", "text", "numbers", "flags"};
    EXPECT_EQ(loaded.FieldsEqualTo(AllTypesRecord::Before()), untouched);
}

struct WrongTypeCase {
    const char* what;
    const char* field;
    std::function<void(FieldVisitor&)> write;  // writes `field` with a value of another type
};

// SaveStoreTest already derives from Test, so only the parameter part is added; TestWithParam
// would bring in a second Test base.
class SaveStoreWrongTypeTest : public SaveStoreTest, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(SaveStoreWrongTypeTest, CountsAsMissing) {
    SaveStore store(dir.path());
    AllTypesRecord stored = AllTypesRecord::Stored();
    ListedRecord mixed;
    mixed.fields = [&](FieldVisitor& v) {
        stored.VisitFields(v);
        GetParam().write(v);  // same name again: the later value is the one stored
    };
    ASSERT_TRUE(store.Save("data", mixed));

    AllTypesRecord loaded = AllTypesRecord::Before();
    ASSERT_TRUE(store.Load("data", loaded));
    // Exactly the mistyped field keeps its earlier value. This works only while Before and Stored
    // differ in each of the seven fields.
    EXPECT_EQ(loaded.FieldsEqualTo(AllTypesRecord::Before()), std::vector<std::string>{GetParam().field});
    // Every other field was read.
    AllTypesRecord expected = AllTypesRecord::Stored();
    EXPECT_EQ(loaded.FieldsEqualTo(expected).size(), 6u);
}

template <typename T>
std::function<void(FieldVisitor&)> Writes(const char* name, T value) {
    // The type of value selects the Field overload and with it the type that is stored. The lambda
    // is mutable because Field receives a reference through which a visitor may write, and a
    // captured copy would otherwise be const.
    return [name, value](FieldVisitor& v) mutable { v.Field(name, value); };
}

// Several pairs are ones C++ would convert silently, such as true to 1 or 2.5 to 2. A stored bool
// must still not become an int, nor an int a bool, alone or inside a list.
INSTANTIATE_TEST_SUITE_P(
    Types, SaveStoreWrongTypeTest,
    ::testing::Values(WrongTypeCase{"IntAsText", "number", Writes("number", std::string("42"))},
                      WrongTypeCase{"IntAsFloat", "number", Writes("number", 2.5f)},
                      WrongTypeCase{"IntAsBool", "number", Writes("number", true)},
                      WrongTypeCase{"IntAsList", "number", Writes("number", std::vector<int>{42})},
                      WrongTypeCase{"FloatAsText", "ratio", Writes("ratio", std::string("0.5"))},
                      WrongTypeCase{"FloatAsBool", "ratio", Writes("ratio", true)},
                      WrongTypeCase{"BoolAsInt", "flag", Writes("flag", 1)},
                      WrongTypeCase{"BoolAsText", "flag", Writes("flag", std::string("true"))},
                      WrongTypeCase{"TextAsInt", "text", Writes("text", 5)},
                      WrongTypeCase{"TextAsList", "text", Writes("text", std::vector<std::string>{"stored"})},
                      WrongTypeCase{"IntListOfBools", "numbers", Writes("numbers", std::vector<bool>{true, false})},
                      WrongTypeCase{"IntListOfTexts", "numbers", Writes("numbers", std::vector<std::string>{"1"})},
                      WrongTypeCase{"IntListAsInt", "numbers", Writes("numbers", 1)},
                      WrongTypeCase{"BoolListOfInts", "flags", Writes("flags", std::vector<int>{1, 0})},
                      WrongTypeCase{"BoolListAsBool", "flags", Writes("flags", true)},
                      WrongTypeCase{"TextListOfInts", "texts", Writes("texts", std::vector<int>{1})},
                      WrongTypeCase{"TextListAsText", "texts", Writes("texts", std::string("a"))}),
    [](const ::testing::TestParamInfo<WrongTypeCase>& info) { return std::string(info.param.what); });

TEST_F(SaveStoreTest, IntegerInAFloatFieldIsTaken) {
    SaveStore store(dir.path());
    ListedRecord whole;
    // The one change of type that is accepted: a whole number can be stored for a float, so 7 has
    // to load as 7.0f.
    whole.fields = Writes("ratio", 7);
    ASSERT_TRUE(store.Save("data", whole));
    AllTypesRecord loaded = AllTypesRecord::Before();
    ASSERT_TRUE(store.Load("data", loaded));
    EXPECT_EQ(loaded.ratio, 7.0f);
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsStoredRatherThanRefused) {
    SaveStore store(dir.path());
    AllTypesRecord record = AllTypesRecord::Stored();
    record.text = "bad \xff\xfe bytes";
    ASSERT_TRUE(store.Save("data", record));
    AllTypesRecord loaded = AllTypesRecord::Before();
    ASSERT_TRUE(store.Load("data", loaded));
    EXPECT_EQ(loaded.number, record.number);
    // Only the text around the two invalid bytes is fixed; what they turn into is left open, as
    // long as the save succeeds and the record stays readable.
    EXPECT_TRUE(loaded.text.starts_with("bad "));
    EXPECT_TRUE(loaded.text.ends_with(" bytes"));
}

// --- Unreadable databases ---

std::string RandomBytes(std::size_t count, unsigned seed) {
    // The same seed gives the same bytes on each run, because the standard fixes the output of
    // mt19937.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string ForeignDatabase(const std::filesystem::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, value INTEGER); INSERT INTO scores VALUES ('x', 1);", nullptr,
                 nullptr, nullptr);
    // Closed before the file is read, so that no connection is still holding it open.
    sqlite3_close(db);
    return ReadFile(scratch);
}

// A real save whose first page, which holds the schema, was overwritten past the file header.
std::string DamagedSave(const std::filesystem::path& scratchDir) {
    {
        // The store has to be closed before its file is read: closing the last connection moves
        // what is still in SQLite's log into save.db.
        SaveStore store(scratchDir);
        SampleRecord record;
        record.Fill(3);
        store.Save("data", record);
    }
    std::string bytes = ReadFile(scratchDir / "save.db");
    const std::string noise = RandomBytes(3000, 7);
    // An SQLite file header takes 100 bytes and is left intact, so the file still looks like a
    // database when opened. Bytes 100 to 3099 are replaced by as many others, which keeps the
    // file's size.
    bytes.replace(100, noise.size(), noise);
    return bytes;
}

struct UnreadableCase {
    const char* what;
    // Returns the content to plant. The path is for makers that need a real file first, and lies
    // outside the directory under test.
    std::function<std::string(const std::filesystem::path& scratch)> bytes;
};

class SaveStoreUnreadableTest : public SaveStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SaveStoreUnreadableTest, IsMovedAsideKeptAndTheStoreStartsEmpty) {
    TempDir scratch;
    const std::string original = GetParam().bytes(scratch.path() / "scratch.db");
    // The makers do not check SQLite's results, and a file that was not created reads as an empty
    // string, so a failed setup stops here.
    ASSERT_FALSE(original.empty());
    WriteFile(dir.path() / "save.db", original);

    ::testing::internal::CaptureStderr();
    // Construction and the first query both fall inside the capture, so the single expected line
    // covers them together: the store must report the move once, not once per step.
    SaveStore store(dir.path());
    const bool exists = store.Exists("data");
    const std::string messages = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(exists);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    const std::vector<std::filesystem::path> aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the unreadable file must be kept byte for byte";

    // The new database works.
    SampleRecord record;
    record.Fill(9);
    ASSERT_TRUE(store.Save("data", record));
    SampleRecord loaded;
    ASSERT_TRUE(store.Load("data", loaded));
    EXPECT_EQ(loaded, record);
}

// The header case is the 15 letters plus a nul that begin each SQLite file, followed by noise, so
// a check of those 16 bytes alone would accept it. The foreign case is a sound database with
// another program's table. DamagedSave needs a directory, hence the parent path.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveStoreUnreadableTest,
    ::testing::Values(
        UnreadableCase{"RandomBytes", [](const auto&) { return RandomBytes(8192, 1); }},
        UnreadableCase{"Text", [](const auto&) { return std::string("not a database at all\n"); }},
        UnreadableCase{"HeaderThenGarbage",
                       [](const auto&) { return std::string("SQLite format 3") + '\0' + RandomBytes(4000, 2); }},
        UnreadableCase{"AnotherProgramsDatabase", [](const auto& scratch) { return ForeignDatabase(scratch); }},
        UnreadableCase{"DamagedSave", [](const auto& scratch) { return DamagedSave(scratch.parent_path()); }}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.what); });

TEST_F(SaveStoreTest, EachUnreadableDatabaseIsKeptUnderItsOwnName) {
    const std::string first = RandomBytes(5000, 11);
    const std::string second = RandomBytes(6000, 12);
    ::testing::internal::CaptureStderr();
    WriteFile(dir.path() / "save.db", first);
    { SaveStore store(dir.path()); }
    // The first store has put a new database in place of the moved one; it is cleared away before
    // the second bad file is planted.
    std::filesystem::remove(dir.path() / "save.db");
    WriteFile(dir.path() / "save.db", second);
    { SaveStore store(dir.path()); }
    ::testing::internal::GetCapturedStderr();

    const std::vector<std::filesystem::path> aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept = {ReadFile(aside[0]), ReadFile(aside[1])};
    // The found files are ordered by name, which need not be the order of writing, so both sides
    // are sorted by content.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> written = {first, second};
    std::sort(written.begin(), written.end());
    EXPECT_TRUE(kept == written);
}

TEST_F(SaveStoreTest, MissingDataDirectoryIsCreated) {
    // Two levels are missing, so creating just the last directory would not be enough.
    const std::filesystem::path nested = dir.path() / "a" / "b";
    SaveStore store(nested);
    AllTypesRecord record = AllTypesRecord::Stored();
    EXPECT_TRUE(store.Save("data", record));
    EXPECT_TRUE(std::filesystem::exists(nested / "save.db"));
}

// --- Kills while saving ---

// Kills the child however the test ends.
struct ChildProcess {
    pid_t pid = -1;
    ~ChildProcess() {
        // Only a real child may be signalled: kill with 0 reaches the whole process group, and
        // with -1 every process it is allowed to signal. A failed ASSERT returns early from the
        // test, and this destructor then still ends the child and reaps it.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Saves numbered records forever, continuing from the stored one, and writes each committed number.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int ackFd) {
    SaveStore store(dir);
    SampleRecord record;
    int n = store.Load("data", record) ? record.phase + 1 : 0;
    for (;; ++n) {
        record.Fill(n);
        // _exit skips the exit handlers and the buffered output that the forked child has copied
        // from the test process.
        if (!store.Save("data", record)) _exit(3);
        // Sent only after Save has succeeded, so each number the parent reads stands for a
        // committed record. A kill between the two steps leaves the store one record ahead of the
        // reports. Such a small write to a pipe is not split, so the parent sees whole numbers.
        if (write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

TEST_F(SaveStoreTest, KillAtAnyMomentLeavesTheLastOrNextRecordWhole) {
    constexpr int kRounds = 30;
    // The fixed seed repeats the run times, but where in a save the kill lands still varies from
    // run to run.
    std::mt19937 random(20240331);
    std::uniform_int_distribution<int> runMicros(0, 40000);
    int committed = -1;  // the record the store holds, as far as the parent knows
    int acknowledgedTotal = 0;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ChildProcess child;
        child.pid = fork();
        ASSERT_GE(child.pid, 0);
        // The child stays in SaveForever until it exits or is killed, so it does not run the
        // parent's checks below.
        if (child.pid == 0) {
            close(fds[0]);
            SaveForever(dir.path(), fds[1]);
        }
        // Once the parent's copy of the write end is closed, the pipe reads as ended when the
        // child is dead, and draining stops.
        close(fds[1]);

        // Drain acknowledgements while the child runs, so it never blocks on a full pipe.
        int lastAck = -1;
        // Waits up to the given time, then takes at most 1024 numbers in one read. False means
        // that nothing came in time or the pipe has ended.
        auto drain = [&](int timeoutMs) {
            pollfd readable{fds[0], POLLIN, 0};
            if (poll(&readable, 1, timeoutMs) <= 0) return false;
            int acks[1024];
            const ssize_t got = read(fds[0], acks, sizeof acks);
            if (got <= 0) return false;
            for (ssize_t i = 0; i < got / static_cast<ssize_t>(sizeof(int)); ++i)
                lastAck = std::max(lastAck, acks[i]);
            acknowledgedTotal += static_cast<int>(got / static_cast<ssize_t>(sizeof(int)));
            return true;
        };
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(runMicros(random));
        while (std::chrono::steady_clock::now() < killAt) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
            // The time left is cut to whole milliseconds: with 2.7 ms left it waits at most 2, and
            // in the last millisecond it polls without waiting. The lower bound of 0 matters
            // because the moment may have passed since the loop's check, and a negative timeout
            // would make poll wait without limit.
            drain(static_cast<int>(std::max<long>(0, left.count())));
        }
        kill(child.pid, SIGKILL);
        // The child has to be gone before the store is opened below, or it could still hold locks
        // on the database.
        waitpid(child.pid, nullptr, 0);
        // Keeps the destructor from signalling a process that has since been given the same
        // number.
        child.pid = -1;
        // Numbers still in the pipe count as acknowledged. If they were missed, floor would be too
        // low and a correct record could look too new.
        while (drain(0)) {
        }
        close(fds[0]);

        // A round may be killed before it reports anything. If the store held 41 and lastAck is
        // still -1, floor is 41, and both 41 and 42 are valid finds.
        const int floor = std::max(committed, lastAck);
        // Opened on the files just as the kill left them. It is destroyed at the end of the round,
        // before the next fork, because an SQLite connection must not be carried into a child
        // process.
        SaveStore store(dir.path());
        SampleRecord loaded;
        if (!store.Load("data", loaded)) {
            // Finding no record is acceptable only while none has been acknowledged in this or an
            // earlier round.
            ASSERT_EQ(floor, -1) << "round " << round << ": acknowledged record " << floor << " is gone";
            continue;
        }
        // The loaded phase tells which record this claims to be; filling another from it shows
        // whether the remaining fields belong to the same save.
        SampleRecord expected;
        expected.Fill(loaded.phase);
        ASSERT_EQ(loaded, expected) << "round " << round << ": record " << loaded.phase << " is torn";
        ASSERT_TRUE(loaded.phase == floor || loaded.phase == floor + 1)
            << "round " << round << ": stored " << loaded.phase << ", last acknowledged " << floor;
        committed = loaded.phase;
    }
    // Guards against an empty success: if the children were killed before saving anything, each
    // round would pass without testing a kill during a save.
    EXPECT_GT(acknowledgedTotal, kRounds);
}

}  // namespace
}  // namespace platform_test
