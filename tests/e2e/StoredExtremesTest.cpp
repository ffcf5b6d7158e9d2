// Stored records at the ends of what a 32-bit field holds: each starts the default scene, plays a few
// seconds with the autopilot (the sanitizer build aborts on any signed overflow), and stays within what
// play can give.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Player.hpp"
#include "platform/FieldVisitor.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::FixedCalendar;
using testsupport::SceneWorld;
using testsupport::StoreRecord;
using testsupport::TempDataDir;

// Every int, and every entry of every int list, set to one value.
class EveryInt final : public platform::FieldVisitor {
public:
    explicit EveryInt(int value) : value_(value) {}
    void Field(const char*, int& value) override { value = value_; }
    void Field(const char*, float&) override {}
    void Field(const char*, bool&) override {}
    void Field(const char*, std::string&) override {}
    // Overwrites the entries that are there and keeps the length, so an empty list stays empty and
    // gets no extreme value at all.
    void Field(const char*, std::vector<int>& values) override { std::fill(values.begin(), values.end(), value_); }
    void Field(const char*, std::vector<bool>&) override {}
    void Field(const char*, std::vector<std::string>&) override {}

private:
    int value_;
};

// Writes through the record's own field visitor, so int fields need no list here. It overwrites
// `phase` as well, which is why the cases that use it set `phase` back to 1 afterwards.
void SetEveryInt(SaveManager& record, int value) {
    EveryInt every(value);
    // Must come before the visit: the visitor fills only existing entries, and these three give it
    // something to overwrite.
    record.fellowsAmount.assign(3, 1);
    record.VisitFields(every);
}

void SetTiers(SaveManager& record, int value) {
    for (int* tier : {&record.fire, &record.ice, &record.wind, &record.lightning, &record.blackhole})
        *tier = value;
}

void SetLevels(SaveManager& record, int value) {
    for (int* level : {&record.fireLevel, &record.iceLevel, &record.windLevel, &record.lightningLevel,
                       &record.blackholeLevel}) {
        *level = value;
    }
}

// One stored record to try: `what` becomes the test's name, and `edit` changes the record before
// it is stored.
struct ExtremeCase {
    const char* what;
    std::function<void(SaveManager&)> edit;
};

class StoredExtremes : public ::testing::TestWithParam<ExtremeCase> {};

// Checks the live record after play, not the stored one. Some fields are held at both ends and
// others at one: `killBonus` has only a floor here, `addedHp` and `power` only a ceiling.
void ExpectWithinWhatPlayGives(const SaveManager& record) {
    // The temp tiers are held to the same range as the plain ones, so an extreme value cannot hide
    // in them during a fever.
    for (const int tier : {record.fire, record.ice, record.wind, record.lightning, record.blackhole, record.tempfire,
                           record.tempice, record.tempwind, record.templightning, record.tempblackhole}) {
        EXPECT_GE(tier, 0);
        EXPECT_LE(tier, SaveManager::kMaxTier);
    }
    for (const int level : {record.fireLevel, record.iceLevel, record.windLevel, record.lightningLevel,
                            record.blackholeLevel}) {
        EXPECT_GE(level, 0);
        EXPECT_LE(level, SaveManager::kMaxLevel);
    }
    // Checks each entry but not the length; an empty list passes.
    for (const int level : record.orbitLevel) {
        EXPECT_GE(level, 0);
        EXPECT_LE(level, SaveManager::kMaxOrbitLevel);
    }
    EXPECT_LE(record.shurikenAmount, SaveManager::kMaxShurikens);
    EXPECT_LE(record.tinkerbellAmount, SaveManager::kMaxTinkerbells);
    EXPECT_LE(record.guideMissileAmount, SaveManager::kMaxGuideMissiles);
    EXPECT_LE(record.fellowsAmount.size(), static_cast<std::size_t>(SaveManager::kMaxFellows));
    EXPECT_LE(record.addedHp, SaveManager::kMaxAddedHp);
    EXPECT_LE(record.power, SaveManager::kMaxPower);
    EXPECT_LE(record.attackRange, SaveManager::kMaxAttackRange);
    EXPECT_GE(record.attackRange, 0);
    EXPECT_GE(record.killBonus, 1);
    EXPECT_GE(record.dailyReward, 1);
    EXPECT_LE(record.dailyReward, SaveManager::kMaxDailyReward);
    // This list is bounded by the two ceilings added together, not by either one alone.
    EXPECT_LE(record.shurikentinkerbell.size(),
              static_cast<std::size_t>(SaveManager::kMaxShurikens + SaveManager::kMaxTinkerbells));
    EXPECT_LE(record.fellowList.size(), static_cast<std::size_t>(SaveManager::kMaxFellows));
}

// The copy of the stored record kept beside the database.
int KeptCopies(const TempDataDir& dir) {
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("data-") && name.ends_with(".json")) ++copies;
    }
    return copies;
}

TEST_P(StoredExtremes, StartAndPlayWithinWhatPlayCanGive) {
    TempDataDir dir;
    // Stored the day before, so the daily reward advances at the start.
    StoreRecord(
        dir,
        [](SaveManager& record) {
            // Set before the edit runs, so an edit that writes `phase` has the last word.
            record.phase = 1;
            GetParam().edit(record);
        },
        FixedCalendar(2025, 5, 4));
    ::testing::internal::CaptureStderr();
    // Capture of stderr is already on when the world is built, so messages from the start and from
    // the play that follows both end up in `told`.
    SceneWorld game(dir, FixedCalendar(2025, 5, 5));
    std::ostringstream out;
    app::Autopilot pilot(game.world(), out);
    // 5 * 60 is 300 frames, the same number the printed summary is searched for at the end of the
    // test.
    pilot.Play({.frames = 5 * 60, .minutes = {}});
    const std::string told = ::testing::internal::GetCapturedStderr();

    const SaveManager& record = *SaveManager::instance;
    ExpectWithinWhatPlayGives(record);
    const Player& mage = *Player::instance;
    // The floor matters for `addedHp` at INT_MIN and the ceiling for INT_MAX: neither may leave
    // the mage without health or with more than the bound allows.
    EXPECT_GT(mage.fullHp, 0.0f);
    EXPECT_LE(mage.fullHp, static_cast<float>(SaveManager::kMaxAddedHp + 100));
    EXPECT_LE(mage.currentHp, mage.fullHp);
    // Exactly one copy: none would mean the stored record was not kept, and two or more that it
    // was kept repeatedly during one start.
    EXPECT_EQ(KeptCopies(dir), 1) << told;
    // Required of every case, so a new case in the list below must hold a value that makes the
    // program print this text; a record wholly within range would fail here.
    EXPECT_NE(told.find("out of range"), std::string::npos) << told;
    EXPECT_NE(out.str().find("played 300 frames"), std::string::npos) << out.str();
}

// The last argument turns `what` into the test's name, so each `what` must be unique and made of
// letters, digits or underscores: spaces or dashes are not valid in a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredExtremes,
    ::testing::Values(
        ExtremeCase{.what = "AddedHpAtTheTop", .edit = [](SaveManager& r) { r.addedHp = INT_MAX; }},
        ExtremeCase{.what = "AddedHpAtTheBottom", .edit = [](SaveManager& r) { r.addedHp = INT_MIN; }},
        ExtremeCase{.what = "DailyRewardAtTheTopOnANewDay", .edit = [](SaveManager& r) { r.dailyReward = INT_MAX; }},
        ExtremeCase{.what = "TiersAndLevelsAtTheTop",
                    .edit =
                        [](SaveManager& r) {
                            SetTiers(r, INT_MAX);
                            SetLevels(r, INT_MAX);
                        }},
        ExtremeCase{.what = "TiersAndLevelsAtTheBottom",
                    .edit =
                        [](SaveManager& r) {
                            // INT_MIN is the harsher end for arithmetic: subtracting 1 overflows,
                            // and so does negating it, since INT_MAX is one short of its
                            // magnitude.
                            SetTiers(r, INT_MIN);
                            SetLevels(r, INT_MIN);
                        }},
        ExtremeCase{.what = "FeverWithSavedTiersAtTheTop",
                    .edit =
                        [](SaveManager& r) {
                            // SetEveryInt leaves bools alone, so this is the case that
                            // deliberately joins a running fever with temp tiers at INT_MAX.
                            r.fever = true;
                            r.tempfire = r.tempice = r.tempwind = r.templightning = r.tempblackhole = INT_MAX;
                        }},
        ExtremeCase{.what = "PowerAtTheTop", .edit = [](SaveManager& r) { r.power = INT_MAX; }},
        ExtremeCase{.what = "OrbitLevelsAtTheBottom",
                    .edit = [](SaveManager& r) { r.orbitLevel.assign(r.orbitLevel.size(), INT_MIN); }},
        ExtremeCase{.what = "OrbitLevelsAtTheTop",
                    .edit = [](SaveManager& r) { r.orbitLevel.assign(r.orbitLevel.size(), INT_MAX); }},
        ExtremeCase{.what = "AttackRangeAtTheTop", .edit = [](SaveManager& r) { r.attackRange = INT_MAX; }},
        ExtremeCase{.what = "ShurikensAtTheTop", .edit = [](SaveManager& r) { r.shurikenAmount = INT_MAX; }},
        ExtremeCase{.what = "TinkerbellsAtTheTop", .edit = [](SaveManager& r) { r.tinkerbellAmount = INT_MAX; }},
        ExtremeCase{.what = "GuidedShotsAtTheTop",
                    .edit =
                        [](SaveManager& r) {
                            // The bool is set along with the amount because the amount alone would
                            // leave the switch at whatever the record held.
                            r.guideMissile = true;
                            r.guideMissileAmount = INT_MAX;
                        }},
        ExtremeCase{.what = "AMillionFellows",
                    .edit =
                        [](SaveManager& r) {
                            // Here the length is extreme and not the values: even indexes stay
                            // knights and odd ones become archers, 500,000 of each. The size
                            // checks on `fellowsAmount` and `fellowList` are what this case is
                            // after.
                            r.fellowsAmount.assign(1'000'000, SaveManager::kKnight);
                            for (std::size_t i = 1; i < r.fellowsAmount.size(); i += 2)
                                r.fellowsAmount[i] = SaveManager::kArcher;
                        }},
        ExtremeCase{.what = "EveryIntAtTheTop",
                    .edit =
                        [](SaveManager& r) {
                            SetEveryInt(r, INT_MAX);
                            r.phase = 1;
                        }},
        ExtremeCase{.what = "EveryIntAtTheBottom",
                    .edit =
                        [](SaveManager& r) {
                            // Unlike the single-field cases, this one puts the ints at the bottom
                            // together, so limits that depend on one another are tried at once.
                            SetEveryInt(r, INT_MIN);
                            r.phase = 1;
                        }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
