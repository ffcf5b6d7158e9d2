// The stored record is input: a kill threshold it lacks or holds out of range, a field of the wrong type
// (a dated copy is kept before the next save replaces it), and what a save costs in memory.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "alloc/AllocationCounter.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "platform/FieldVisitor.hpp"
#include "platform/SaveStore.hpp"
#include "platform/SaveStoreMemory.hpp"
#include "support/GameTestWorld.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using testsupport::SceneWorld;
using testsupport::StoreRecord;
using testsupport::TempDataDir;

// Passes every field on but one, which `replace` writes in its place (or nothing, when it is empty).
class OneFieldChanged final : public platform::FieldVisitor {
public:
    // Only references and pointers are kept here, so the target visitor, the name and the function
    // must all outlive this object.
    OneFieldChanged(platform::FieldVisitor& out, const char* name, const std::function<void(FieldVisitor&)>& replace)
        : out_(out), name_(name), replace_(replace) {}
    void Field(const char* name, int& value) override { Pass(name, value); }
    void Field(const char* name, float& value) override { Pass(name, value); }
    void Field(const char* name, bool& value) override { Pass(name, value); }
    void Field(const char* name, std::string& value) override { Pass(name, value); }
    void Field(const char* name, std::vector<int>& value) override { Pass(name, value); }
    void Field(const char* name, std::vector<bool>& value) override { Pass(name, value); }
    void Field(const char* name, std::vector<std::string>& value) override { Pass(name, value); }

private:
    template <class T>
    void Pass(const char* name, T& value) {
        // The text is compared, not the pointer, because the test's name and the record's name are
        // separate strings that need not share an address.
        if (std::strcmp(name, name_) != 0) {
            out_.Field(name, value);
        } else if (replace_) {
            // The replacement writes straight to the target visitor. Sent back through this
            // filter, a field of the same name would match again and call the replacement without
            // end.
            replace_(out_);
        }
    }
    platform::FieldVisitor& out_;
    const char* name_;
    const std::function<void(FieldVisitor&)>& replace_;
};

// The record stored in `dir`, with one field left out or stored as something else.
struct StoredWithOneFieldChanged final : platform::Record {
    SaveManager record;
    const char* name = "";
    std::function<void(platform::FieldVisitor&)> replace;
    void VisitFields(platform::FieldVisitor& visitor) override {
        // The filter lives only for this one visit, which is why it can hold `replace` by
        // reference.
        OneFieldChanged changed(visitor, name, replace);
        record.VisitFields(changed);
    }
};

// Loads the record, then saves it again under the same key through the filter, so every field but
// the named one goes back with the value it had.
void ChangeStoredField(const TempDataDir& dir, const char* name,
                       std::function<void(platform::FieldVisitor&)> replace) {
    platform::SaveStore store(dir.path());
    StoredWithOneFieldChanged stored;
    // Loaded into the inner record directly and not through the filter, so each field is read
    // under its own type before anything is swapped.
    ASSERT_TRUE(store.Load(SaveManager::kRecordKey, stored.record));
    stored.name = name;
    // An empty function is moved in as it is and makes the filter drop the field altogether.
    stored.replace = std::move(replace);
    ASSERT_TRUE(store.Save(SaveManager::kRecordKey, stored));
}

// Builds a replacement that stores `value` under `name`. T picks the stored type: a std::string
// under the name of a number gives a field of the wrong type.
template <class T>
std::function<void(platform::FieldVisitor&)> Writes(const char* name, T value) {
    // The lambda owns a copy of the value and is mutable because Field takes a non-const
    // reference. The name is kept as a pointer, so it has to be a literal or live as long as the
    // function.
    return [name, value](platform::FieldVisitor& visitor) mutable { visitor.Field(name, value); };
}

// Finds the dated copies by their file name alone, in whatever order the directory lists them.
std::vector<std::filesystem::path> KeptCopies(const TempDataDir& dir) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("data-") && name.ends_with(".json")) copies.push_back(entry.path());
    }
    return copies;
}

// Reads in binary so the text can be compared byte for byte. A file that cannot be opened gives an
// empty string.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- The kill threshold ----

struct KillBonusCase {
    // Doubles as the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* what;
    std::function<void(platform::FieldVisitor&)> stored;  // empty: the field is missing
    // The threshold expected once the game has read the record: 5000 for each value that is
    // refused, the stored number otherwise.
    int loaded;
};

class StoredKillBonus : public ::testing::TestWithParam<KillBonusCase> {};

// Each case stores a normal record, spoils its threshold, starts the scene on it and then makes
// one kill. Stderr is captured during the start, so a complaint about the record does not clutter
// the test output.
TEST_P(StoredKillBonus, BelowOneOrUnreadableIsTheNewGameValueSoAKillBringsNoCard) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) { record.phase = 1; });
    // Must come after the record is stored, as it loads that record first, and before the scene
    // starts and reads it.
    ChangeStoredField(dir, "killBonus", GetParam().stored);
    ::testing::internal::CaptureStderr();
    SceneWorld game(dir);
    game.Frames(1);
    ::testing::internal::GetCapturedStderr();
    SaveManager& record = *SaveManager::instance;
    EXPECT_EQ(record.killBonus, GetParam().loaded);
    // The new-game value has to stay 5000 even in the case that loads 40: a stored threshold
    // changes the running one, not the default.
    EXPECT_EQ(record.newGame.killBonus, 5000);
    // One kill is far short of 5000 or 40, so the card choice must stay hidden and the threshold
    // must not move. A threshold of 0 or -3 let through would already be met here.
    record.EnemyDieCount();
    game.Frames(2);
    EXPECT_FALSE(UIManager::instance->selectMagic->gameObject().activeSelf());
    EXPECT_EQ(record.killBonus, GetParam().loaded);
}

// Covers a missing field, a wrong type and numbers on both sides of the limit, with INT_MIN as the
// extreme. Only the 40 comes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredKillBonus,
    ::testing::Values(KillBonusCase{.what = "Missing", .stored = {}, .loaded = 5000},
                      KillBonusCase{.what = "Text", .stored = Writes("killBonus", std::string("x")), .loaded = 5000},
                      KillBonusCase{.what = "Zero", .stored = Writes("killBonus", 0), .loaded = 5000},
                      KillBonusCase{.what = "Negative", .stored = Writes("killBonus", -3), .loaded = 5000},
                      KillBonusCase{.what = "Lowest", .stored = Writes("killBonus", INT_MIN), .loaded = 5000},
                      KillBonusCase{.what = "Positive", .stored = Writes("killBonus", 40), .loaded = 40}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- A copy of a record that held what play cannot give ----

TEST(StoredRecordCopy, AFieldOfTheWrongTypeKeepsADatedCopyOnceBeforeTheNextSaveReplacesIt) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) {
        record.phase = 2;
        record.gold = 300;
    });
    ChangeStoredField(dir, "gold", Writes("gold", std::string("lots")));
    std::string storedText;
    {
        // The inner scope closes this store before the scene opens the same directory.
        platform::SaveStore store(dir.path());
        ::testing::internal::CaptureStderr();
        // A copy made by the store itself serves to read the saved text. It is deleted again
        // below, so that later counts see only copies the game made.
        const std::filesystem::path scratch = store.KeepCopy(SaveManager::kRecordKey, "reading it back");
        ::testing::internal::GetCapturedStderr();
        storedText = Contents(scratch);
        std::filesystem::remove(scratch);
    }
    // Proves that the spoiled field really reached the stored text. Without this the rest could
    // pass on a healthy record.
    ASSERT_NE(storedText.find(R"("gold":"lots")"), std::string::npos) << storedText;

    {
        ::testing::internal::CaptureStderr();
        SceneWorld game(dir);
        game.Frames(1);
        const std::string told = ::testing::internal::GetCapturedStderr();
        const std::vector<std::filesystem::path> copies = KeptCopies(dir);
        ASSERT_EQ(copies.size(), 1u) << told;
        // The copy must equal the text from before the start, wrong field included, since the next
        // save overwrites the original.
        EXPECT_EQ(Contents(copies[0]), storedText);
        EXPECT_NE(told.find("1 of the wrong type, 0 out of range"), std::string::npos) << told;
        EXPECT_NE(told.find(copies[0].string()), std::string::npos) << told;
        SaveManager::instance->EnemyDieCount();  // a kill saves the whole record
        // Ends the first game before a second one is started on the same directory.
        game.world().Quit();
    }
    ::testing::internal::CaptureStderr();
    // The kill's save has written the gold as a number again, so the second start finds nothing
    // wrong: it prints nothing and the count stays at one copy.
    SceneWorld again(dir);
    again.Frames(1);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(KeptCopies(dir).size(), 1u) << told;
    EXPECT_EQ(told, "");
}

// The counterpart of the test above: a record with valid fields starts silently and leaves no copy
// behind.
TEST(StoredRecordCopy, ARecordPlayCouldHaveWrittenKeepsNoCopy) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) { record.phase = 3; });
    ::testing::internal::CaptureStderr();
    SceneWorld game(dir);
    game.Frames(2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(KeptCopies(dir).empty());
}

// ---- Memory ----

class SaveMemory : public testsupport::StoredGameTest {};

TEST_F(SaveMemory, ASaveOfTheWholeRecordTakesNothingFromTheHeapOnceWarm) {
    SaveManager& record = *SaveManager::instance;
    // Makes sure a game is in progress, so the saves measured below are those of a real stored
    // record.
    ASSERT_GT(record.phase, 0);
    // Past SQLite's first checkpoint of the log, which needs blocks of its own.
    for (int i = 0; i < 1500; ++i)
        record.Save();
    // Two counts are needed: this one comes from the store's own memory, while AllocationCounter
    // watches the program's allocations. Both start after the warm-up, so only the second 1500
    // saves are measured.
    const std::int64_t heapBefore = platform::SaveStoreMemory::HeapAllocations();
    const AllocationCounter allocations;
    for (int i = 0; i < 1500; ++i)
        record.Save();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(platform::SaveStoreMemory::HeapAllocations(), heapBefore);
    // A save that failed early could also allocate nothing, so the result counts only if the last
    // one succeeded.
    EXPECT_FALSE(record.lastSaveFailed());
}

}  // namespace
