/*
 * Tests the player's record end to end: its stored fields, the values of a new game, what loading
 * repairs, and how the scene is set up from it. Most tests write a record into a temporary
 * directory with StoreRecord, open a SceneWorld on that directory, run a frame and then read the
 * singletons that the scene filled. Tests without a stored record get a new game in the tutorial
 * with the clock stopped. Directory, calendar and device language are passed in, so neither the
 * real date nor an earlier run affects the outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "platform/RecordJson.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::FixedCalendar;
using testsupport::SceneWorld;
using testsupport::StoreRecord;
using testsupport::TempDataDir;

// An unset reference counts as inactive, so a false result does not prove that the object exists.
// It reads the object's own switch and ignores its parents.
bool Active(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

// A missing object gives a far-off position, so a comparison with a real one fails cleanly instead
// of dereferencing null.
engine::Vector3 PositionOf(engine::World& world, const char* name) {
    engine::GameObject* object = world.Find(name);
    return object != nullptr ? object->transform().position() : engine::Vector3(1e9f);
}

// Five lowercase hexadecimal digits.
bool IsPlayerId(const std::string& id) {
    return id.size() == 5 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Lists the stored fields as "name:type", in the order the record writes them.
class FieldLister final : public platform::FieldVisitor {
public:
    // The type part comes from the overload the record calls, so changing a field's C++ type
    // alters the list just as renaming or moving it does.
    std::vector<std::string> fields;
    void Field(const char* name, int&) override { fields.push_back(std::string(name) + ":int"); }
    void Field(const char* name, float&) override { fields.push_back(std::string(name) + ":float"); }
    void Field(const char* name, bool&) override { fields.push_back(std::string(name) + ":bool"); }
    void Field(const char* name, std::string&) override { fields.push_back(std::string(name) + ":string"); }
    void Field(const char* name, std::vector<int>&) override { fields.push_back(std::string(name) + ":int[]"); }
    void Field(const char* name, std::vector<bool>&) override { fields.push_back(std::string(name) + ":bool[]"); }
    void Field(const char* name, std::vector<std::string>&) override {
        fields.push_back(std::string(name) + ":string[]");
    }
};

// Gives every stored field a value of its own that no new game gives it (small numbers, within every
// field's range).
class FieldScrambler final : public platform::FieldVisitor {
public:
    // Yields 0, 1 or 2. The counter is shared by all overloads, so a value depends on how many
    // fields were visited before: shurikenAmount, sixteenth in the stored order, gets 15 % 3 = 0,
    // and tinkerbellAmount gets 16 % 3 = 1.
    void Field(const char*, int& value) override { value = next_++ % 3; }
    void Field(const char*, float& value) override { value = 0.5f + static_cast<float>(next_++); }
    void Field(const char*, bool& value) override { value = (next_++ % 2) == 0; }
    void Field(const char*, std::string& value) override { value = "s" + std::to_string(next_++); }
    // Writes five consecutive numbers whatever the old length, which matches the five orbit levels
    // a scene keeps, so loading neither cuts nor extends that list.
    void Field(const char*, std::vector<int>& value) override {
        value.clear();
        for (int i = 0; i < 5; ++i)
            value.push_back(next_++);
    }
    // Keeps the length the record already has and changes the values only, because loading would
    // resize a list of another length and break the comparison.
    void Field(const char*, std::vector<bool>& value) override {
        for (std::size_t i = 0; i < value.size(); ++i)
            value[i] = ((next_++ + static_cast<int>(i)) % 3) == 0;
    }
    // Left alone because the one string list, the spawned companions, is rebuilt on load from the
    // two companion counts. The round-trip test works out its expected content separately.
    void Field(const char*, std::vector<std::string>&) override {}

private:
    int next_ = 0;
};

TEST(SaveRecord, StoresItsFiftyFiveFieldsByNameInOrder) {
    SaveManager record;
    FieldLister lister;
    record.VisitFields(lister);
    // The list is the stored format: names, types and order, spelling included. A changed name
    // here means that records already written no longer match the field.
    const std::vector<std::string> expected = {
        "fire:int",
        "ice:int",
        "wind:int",
        "lightning:int",
        "blackhole:int",
        "tempfire:int",
        "tempice:int",
        "tempwind:int",
        "templightning:int",
        "tempblackhole:int",
        "fireLevel:int",
        "iceLevel:int",
        "windLevel:int",
        "lightningLevel:int",
        "blackholeLevel:int",
        "shurikenAmount:int",
        "tinkerbellAmount:int",
        "addedHp:int",
        "phase:int",
        "gold:int",
        "buyGold:int",
        "comboRecord:int",
        "crystal:int",
        "questNumber:int",
        "hpPotion:int",
        "attackRange:int",
        "power:int",
        "guideMissileAmount:int",
        "orbits:bool[]",
        "fellowsAmount:int[]",
        "orbitLevel:int[]",
        "seeSkillAction:bool",
        "guideMissile:bool",
        "autoMagic:bool",
        "autoPotion:bool",
        "bossAni:bool",
        "mute:bool",
        "endTuto:bool",
        "firstMeetStrongEnemy:bool",
        "fever:bool",
        "killBonus:int",
        "killCount:int",
        "roulletAmount:int",
        "completeCount:int",
        "day:string",
        "id:string",
        "canRide:bool",
        "canFly:bool",
        "eventChicken:bool",
        "eventMushroom:bool",
        "eventEgg:bool",
        "findedTreasurebox:bool[]",
        "dailyReward:int",
        "getDailyReward:bool[]",
        "shurikentinkerbell:string[]",
    };
    EXPECT_EQ(lister.fields, expected);
}

// ---- A first start with no record ----

struct IntValue {
    const char* name;
    int SaveManager::*field;
    int expected;
};

// Reaches beyond the stored fields: comboKill, rewardPlay and institialPlay are not among those
// VisitFields reports, so the round-trip test cannot cover them.
const IntValue kNewGameInts[] = {
    {"fire", &SaveManager::fire, 3},
    {"ice", &SaveManager::ice, 3},
    {"wind", &SaveManager::wind, 3},
    {"lightning", &SaveManager::lightning, 3},
    {"blackhole", &SaveManager::blackhole, 3},
    {"fireLevel", &SaveManager::fireLevel, 9},
    {"iceLevel", &SaveManager::iceLevel, 9},
    {"windLevel", &SaveManager::windLevel, 9},
    {"lightningLevel", &SaveManager::lightningLevel, 9},
    {"blackholeLevel", &SaveManager::blackholeLevel, 9},
    {"shurikenAmount", &SaveManager::shurikenAmount, 4},
    {"tinkerbellAmount", &SaveManager::tinkerbellAmount, 1},
    {"addedHp", &SaveManager::addedHp, 900},
    {"phase", &SaveManager::phase, 0},
    {"buyGold", &SaveManager::buyGold, 0},
    {"comboRecord", &SaveManager::comboRecord, 0},
    {"hpPotion", &SaveManager::hpPotion, 9},
    {"attackRange", &SaveManager::attackRange, 15},
    {"power", &SaveManager::power, 30},
    {"guideMissileAmount", &SaveManager::guideMissileAmount, 3},
    {"killBonus", &SaveManager::killBonus, 5000},
    {"roulletAmount", &SaveManager::roulletAmount, 8},
    {"completeCount", &SaveManager::completeCount, 0},
    {"dailyReward", &SaveManager::dailyReward, 1},
    {"comboKill", &SaveManager::comboKill, 0},
    {"rewardPlay", &SaveManager::rewardPlay, 0},
    {"institialPlay", &SaveManager::institialPlay, 0},
};

struct BoolValue {
    const char* name;
    bool SaveManager::*field;
    bool expected;
};

// As with the numbers, getShareBonus is not a stored field and is checked only here.
const BoolValue kNewGameBools[] = {
    {"seeSkillAction", &SaveManager::seeSkillAction, true},
    {"guideMissile", &SaveManager::guideMissile, true},
    {"autoMagic", &SaveManager::autoMagic, false},
    {"autoPotion", &SaveManager::autoPotion, true},
    {"bossAni", &SaveManager::bossAni, true},
    {"mute", &SaveManager::mute, false},
    {"endTuto", &SaveManager::endTuto, false},
    {"firstMeetStrongEnemy", &SaveManager::firstMeetStrongEnemy, false},
    {"canRide", &SaveManager::canRide, false},
    {"canFly", &SaveManager::canFly, false},
    {"getShareBonus", &SaveManager::getShareBonus, false},
};

class NewGame : public ::testing::Test {
protected:
    // The new-game state is read after one frame, so each test sees the scene once its start-up
    // has run.
    void SetUp() override { game.Frames(1); }

    // Declared before the game because members are built in order and destroyed in reverse: the
    // directory exists before the world opens it and outlasts it.
    TempDataDir dir;
    SceneWorld game{dir};
};

TEST_F(NewGame, GivesTheNewGameValues) {
    const SaveManager& record = *SaveManager::instance;
    for (const IntValue& value : kNewGameInts)
        EXPECT_EQ(record.*value.field, value.expected) << value.name;
    for (const BoolValue& value : kNewGameBools)
        EXPECT_EQ(record.*value.field, value.expected) << value.name;
    EXPECT_FLOAT_EQ(record.fireSpeed, 0.3f);
    EXPECT_FLOAT_EQ(record.comboTime, 1.0f);
    // Five orbits, all owned and at level 8, and seven daily rewards, none taken yet.
    EXPECT_EQ(record.orbits, std::vector<bool>(5, true));
    EXPECT_EQ(record.orbitLevel, std::vector<int>(5, 8));
    EXPECT_EQ(record.getDailyReward, std::vector<bool>(7, false));
    // Stored as two digits with a leading zero, and holding the day of the month alone.
    EXPECT_EQ(record.day, "05");
    EXPECT_TRUE(IsPlayerId(record.id)) << record.id;
}

TEST_F(NewGame, StartsInTheTutorialWithTheClockStopped) {
    engine::World& world = game.world();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The mage's hit points are addedHp plus 100, here 900 + 100.
    EXPECT_FLOAT_EQ(Player::instance->currentHp, 1000.0f);
    EXPECT_EQ(Player::instance->transform().position(), PositionOf(world, "TutoStartPosition"));
    for (const auto& orbit : Player::instance->orbits)
        EXPECT_TRUE(orbit->gameObject().activeSelf());

    const std::vector<engine::Ref<engine::GameObject>>& bosses = GameManager::instance->bosses;
    EXPECT_TRUE(Active(bosses[0]));
    // Stage 0 is the tutorial, so boss 0 shows and the others must be off.
    for (std::size_t i = 1; i < bosses.size(); ++i)
        EXPECT_FALSE(Active(bosses[i])) << i;

    const SaveManager& record = *SaveManager::instance;
    const UIManager& hud = *UIManager::instance;
    EXPECT_TRUE(Active(record.tutoText));
    EXPECT_TRUE(Active(hud.useMagic));
    EXPECT_TRUE(Active(hud.buttonTuto));
    for (const auto& object : hud.disableTuto)
        EXPECT_FALSE(Active(object)) << object->name();
    EXPECT_FALSE(Active(record.houseWagons));
    EXPECT_FALSE(record.questEnemies->gameObject().activeSelf());
    // Comes from killBonus, which a new game sets to 5000, and not from killCount.
    EXPECT_EQ(hud.killCountText->text(), "5000");
    EXPECT_EQ(hud.goldText->text(), "0");
    game.Frames(16);  // the label reveals on real time, also while the clock stands
    EXPECT_EQ(hud.hpText->text(), "1000 / 1000");
}

TEST_F(NewGame, FixesTheScreenAtCreation) {
    const platform::Device& device = GameServices::Of(game.world()).device();
    EXPECT_EQ(device.Screen().width, 1280);
    EXPECT_EQ(device.Screen().height, 720);
    EXPECT_TRUE(device.Screen().fullscreen);
    EXPECT_EQ(device.TargetFrameRate(), 60);
}

TEST_F(NewGame, StoresNothingDuringTheTutorial) {
    // Saves explicitly, because the point is that Save itself writes nothing at stage 0, not
    // merely that no one has called it yet.
    SaveManager::instance->Save();
    EXPECT_FALSE(GameServices::Of(game.world()).saveStore()->Exists(SaveManager::kRecordKey));
}

TEST(NewGameAgain, QuittingInTheTutorialStartsANewGameWithANewId) {
    TempDataDir dir;
    // Copied into a string here because the record it comes from is gone when the first world
    // closes.
    std::string firstId;
    {
        // The inner scope ends the first world before the second opens the same directory, since
        // both are reached through the same static instances.
        SceneWorld game(dir);
        game.Frames(1);
        firstId = SaveManager::instance->id;
        SaveManager::instance->Save();
        game.world().Quit();
    }
    SceneWorld again(dir);
    again.Frames(1);
    EXPECT_EQ(SaveManager::instance->phase, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(IsPlayerId(SaveManager::instance->id)) << SaveManager::instance->id;
    EXPECT_NE(SaveManager::instance->id, firstId);
}

// ---- A start with a stored record ----

TEST(StoredRecord, EveryFieldRoundTrips) {
    TempDataDir dir;
    nlohmann::ordered_json stored;
    StoreRecord(dir, [&stored](SaveManager& record) {
        // Scrambles first and then overrides, so the fields set below hold legal values and the
        // others keep distinctive ones that defaults would not reproduce.
        FieldScrambler scramble;
        record.VisitFields(scramble);
        // Within what play can give, which is all Load keeps.
        record.killBonus = 40;
        record.dailyReward = 6;
        record.id = "0a1b2";
        // A won field event comes with its mount.
        record.canRide = record.canRide || record.eventChicken || record.eventMushroom;
        record.canFly = record.canFly || record.eventEgg;
        // What Load itself rewrites: the kill counter, a fever, the day and the stage's place in the boss list.
        record.killCount = 0;
        record.fever = false;
        record.day = "05";
        record.phase = 7;
        // Snapshot of what the loaded record should equal. It has to come after the last change to
        // the record, or the comparison would use values that were not stored.
        record.autoPotion = true;
        stored = platform::RecordToJson(record);
        // The spawned companions are rebuilt from their counts, each up to its kind's cap.
        stored["shurikentinkerbell"] =
            std::vector<std::string>(std::min(record.shurikenAmount, SaveManager::kMaxShurikens), "Shuriken");
        // Shurikens come first and Tinkerbells are appended after them. With the scrambled counts
        // of 0 and 1, the expected list is a single Tinkerbell.
        for (int i = 0; i < std::min(record.tinkerbellAmount, SaveManager::kMaxTinkerbells); ++i)
            stored["shurikentinkerbell"].push_back("Tinkerbell");
    });
    SceneWorld game(dir);
    game.Frames(1);
    // Compares the whole record as JSON, so a stored field added later is covered without touching
    // this test.
    EXPECT_EQ(platform::RecordToJson(*SaveManager::instance), stored);
}

TEST(StoredRecord, StoredDuringFeverLoadsOutOfFeverWithTheSavedTiers) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) {
        record.phase = 3;
        record.fever = true;
        // During a fever the five spells stand at tier 3 and the tiers to return to are kept in
        // the temp fields, each one different enough from 3 to show which set was loaded.
        record.fire = record.ice = record.wind = record.lightning = record.blackhole = 3;
        record.tempfire = 1;
        record.tempice = 0;
        record.tempwind = 2;
        record.templightning = 1;
        record.tempblackhole = 0;
    });
    SceneWorld game(dir);
    game.Frames(1);
    const SaveManager& record = *SaveManager::instance;
    EXPECT_FALSE(record.fever);
    // The temp tiers 1, 0, 2, 1, 0 in the order fire, ice, wind, lightning, blackhole. Loading 3s
    // here would make the fever's boost permanent.
    EXPECT_EQ(std::vector<int>({record.fire, record.ice, record.wind, record.lightning, record.blackhole}),
              std::vector<int>({1, 0, 2, 1, 0}));
}

// One pair of dates, stored and today, with the outcome expected. Both fall in 2025, so only month
// and day vary.
struct DailyCase {
    const char* name;
    int storedMonth, storedDay, todayMonth, todayDay;
    bool advances;
    const char* day;
};

class DailyReward : public ::testing::TestWithParam<DailyCase> {};

// The comparison looks at the day of the month alone. From 5 May to 5 June nothing advances
// although a month has passed, while 31 May to 1 June does, because 31 and 1 differ.
TEST_P(DailyReward, AdvancesOnlyWhenTheDayOfTheMonthDiffers) {
    const DailyCase& when = GetParam();
    TempDataDir dir;
    StoreRecord(
        dir, [](SaveManager& record) { record.phase = 2; }, FixedCalendar(2025, when.storedMonth, when.storedDay));
    SceneWorld game(dir, FixedCalendar(2025, when.todayMonth, when.todayDay));
    game.Frames(1);
    // The reward counter starts at 1 and moves a single step to 2. The reward window must open in
    // exactly the cases where the counter moves.
    EXPECT_EQ(SaveManager::instance->dailyReward, when.advances ? 2 : 1);
    EXPECT_EQ(SaveManager::instance->day, when.day);
    EXPECT_EQ(Active(UIManager::instance->dailyRewardObject), when.advances);
}

INSTANTIATE_TEST_SUITE_P(Calendar, DailyReward,
                         ::testing::Values(DailyCase{"NextDay", 5, 4, 5, 5, true, "05"},
                                           DailyCase{"SameDay", 5, 5, 5, 5, false, "05"},
                                           DailyCase{"SameDayAMonthLater", 5, 5, 6, 5, false, "05"},
                                           DailyCase{"NewMonth", 5, 31, 6, 1, true, "01"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stage with the name of the scene object that marks where the mage should start.
struct BandCase {
    int phase;
    const char* startPoint;
};

class StartPoint : public ::testing::TestWithParam<BandCase> {};

TEST_P(StartPoint, FollowsTheStageBandAndShowsOnlyThatStagesBoss) {
    const BandCase& band = GetParam();
    TempDataDir dir;
    StoreRecord(dir, [&band](SaveManager& record) { record.phase = band.phase; });
    SceneWorld game(dir);
    game.Frames(1);
    EXPECT_EQ(Player::instance->transform().position(), PositionOf(game.world(), band.startPoint));
    // Walks the whole list, so a boss left showing from another stage fails as surely as a missing
    // one.
    const std::vector<engine::Ref<engine::GameObject>>& bosses = GameManager::instance->bosses;
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        EXPECT_EQ(Active(bosses[i]), static_cast<int>(i) == band.phase) << "boss " << i;
    }
}

// Takes the first and last stage of each band, 1 to 4, 5 to 9, 10 to 15 and 16 to 20, so a limit
// that is off by one changes at least one start point.
INSTANTIATE_TEST_SUITE_P(Bands, StartPoint,
                         ::testing::Values(BandCase{1, "HumanStartPosition"}, BandCase{4, "HumanStartPosition"},
                                           BandCase{5, "ElfStartPosition"}, BandCase{9, "ElfStartPosition"},
                                           BandCase{10, "OrcStartPosition"}, BandCase{15, "OrcStartPosition"},
                                           BandCase{16, "DarkStartPosition"}, BandCase{20, "DarkStartPosition"}),
                         [](const auto& info) { return "Phase" + std::to_string(info.param.phase); });

TEST(StoredRecord, FellowsOtherThanKnightAndArcherAreSkipped) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) {
        record.phase = 2;
        // 1 makes a Knight and 2 an Archer. The entries 3, 0 and -1 make nobody, so six entries
        // give three fellows in the order Knight, Archer, Knight.
        record.fellowsAmount = {1, 3, 2, 0, 1, -1};
    });
    SceneWorld game(dir);
    game.Frames(1);
    std::vector<std::string> fellows;
    for (const auto& fellow : SaveManager::instance->fellowList)
        fellows.push_back(fellow->name());
    EXPECT_EQ(fellows, std::vector<std::string>({"Knight", "Archer", "Knight"}));
    // The skipped entries stay in the record: loading passes over them without deleting or
    // renumbering, so the next save keeps them.
    EXPECT_EQ(SaveManager::instance->fellowsAmount, std::vector<int>({1, 3, 2, 0, 1, -1}));
}

TEST(StoredRecord, RebuildsTheSceneFromTheRecord) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) {
        record.phase = 4;
        record.killBonus = 40;
        record.killCount = 7;
        record.gold = 120;
        record.buyGold = 3000;
        record.roulletAmount = 6;
        record.canRide = true;
        record.canFly = true;
        record.findedTreasurebox = {true, false, false, true};
        record.getDailyReward = {true, true, false, false, false, false, false};
    });
    SceneWorld game(dir);
    game.Frames(1);
    const SaveManager& record = *SaveManager::instance;
    const UIManager& hud = *UIManager::instance;
    // Shows killBonus, 40. The stored killCount of 7 is not shown and is set back to 0, as checked
    // below.
    EXPECT_EQ(hud.killCountText->text(), "40");
    // The label adds earned and bought gold: 120 + 3000 = 3120.
    EXPECT_EQ(hud.goldText->text(), "3120");
    EXPECT_EQ(hud.roulletAmountText->text(), "6");
    EXPECT_EQ(hud.autoMoveText->text(), "");  // the record writes "Off"; the HUD's first frame empties it
    EXPECT_EQ(hud.feverAdText->text(), "");
    EXPECT_TRUE(hud.teleport->gameObject().activeSelf());
    EXPECT_EQ(hud.teleport->fillAmount(), 1.0f);
    std::vector<engine::Color> colours;
    for (const auto& icon : record.findeTreasure->icons)
        colours.push_back(icon->color);
    // A found box gives its icon a colour of its own, red for the first and yellow for the fourth,
    // while the two not found stay gray.
    EXPECT_EQ(colours, std::vector<engine::Color>(
                           {engine::Color::red, engine::Color::gray, engine::Color::gray, engine::Color::yellow}));
    EXPECT_EQ(record.killCount, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Of the three groups checked, only the middle one belongs to stage 4, so its neighbours must
    // be off.
    EXPECT_FALSE(record.questEnemies->GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(record.questEnemies->GetChild(1)->gameObject().activeSelf());
    EXPECT_FALSE(record.questEnemies->GetChild(2)->gameObject().activeSelf());
    EXPECT_TRUE(Active(UIManager::instance->rideButton));
    EXPECT_TRUE(Active(UIManager::instance->flyButton));
    EXPECT_TRUE(Active(record.poets));
    EXPECT_TRUE(Active(record.treasures));
    // Written against addedHp and not a fixed number, so it holds for whatever addedHp the stored
    // record starts with.
    EXPECT_FLOAT_EQ(Player::instance->currentHp, static_cast<float>(record.addedHp + 100));
}

TEST(StoredRecord, OnlyOwnedOrbitsAreSwitchedOn) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) {
        record.phase = 2;
        // Alternating values would expose a loader that switches on the first two orbits by count
        // instead of the two that are owned.
        record.orbits = {false, true, false, true, false};
    });
    SceneWorld game(dir);
    game.Frames(1);
    std::vector<bool> shown;
    for (const auto& orbit : Player::instance->orbits)
        shown.push_back(orbit->gameObject().activeSelf());
    EXPECT_EQ(shown, std::vector<bool>({false, true, false, true, false}));
}

// ---- Stored values that would reach past the scene ----

struct StageCase {
    const char* name;
    int stored;
    int loaded;
};

class StageOutsideTheBossList : public ::testing::TestWithParam<StageCase> {};

// Too high a stage comes back to the last one, so 99 and 21 both give 20. A negative stage gives 1
// and not 0, because 0 would put the player back in the tutorial.
TEST_P(StageOutsideTheBossList, IsTakenBackIntoIt) {
    const StageCase& stage = GetParam();
    TempDataDir dir;
    StoreRecord(dir, [&stage](SaveManager& record) { record.phase = stage.stored; });
    SceneWorld game(dir);
    game.Frames(1);
    EXPECT_EQ(SaveManager::instance->phase, stage.loaded);
    const std::vector<engine::Ref<engine::GameObject>>& bosses = GameManager::instance->bosses;
    // Stops the test before the index below could itself run past the list, should the scene have
    // fewer bosses than the case expects.
    ASSERT_LT(static_cast<std::size_t>(stage.loaded), bosses.size());
    EXPECT_TRUE(Active(bosses[static_cast<std::size_t>(stage.loaded)]));
    // Runs on for two frames, because code that uses the stage each frame could still fail after a
    // correct load.
    game.Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageOutsideTheBossList,
                         ::testing::Values(StageCase{"BeyondTheLastBoss", 99, 20}, StageCase{"Negative", -3, 1},
                                           StageCase{"JustPastTheEnd", 21, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredRecord, ListsOfTheWrongLengthTakeTheScenesLength) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) {
        record.phase = 2;
        // Each list is wrong in its own way: orbits too short, orbit levels and treasure boxes too
        // long, daily rewards empty.
        record.orbits = {true};
        record.orbitLevel = {7, 6, 5, 4, 3, 2, 1};
        record.findedTreasurebox = {true, false, true, true, true, true};
        record.getDailyReward = {};
    });
    SceneWorld game(dir);
    game.Frames(2);
    const SaveManager& record = *SaveManager::instance;
    // A short list keeps its values and is filled up with false: one stored orbit becomes one
    // owned and four not.
    EXPECT_EQ(record.orbits, std::vector<bool>({true, false, false, false, false}));
    // A long list loses its tail: seven levels become the first five, and six boxes below become
    // four.
    EXPECT_EQ(record.orbitLevel, std::vector<int>({7, 6, 5, 4, 3}));
    EXPECT_EQ(record.findedTreasurebox, std::vector<bool>({true, false, true, true}));
    // An empty list becomes seven rewards not yet taken, so code that indexes by day has an entry
    // to read.
    EXPECT_EQ(record.getDailyReward, std::vector<bool>(7, false));
}

TEST(StoredRecord, MuteSurvivesARestart) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) {
        record.phase = 1;
        record.mute = true;
    });
    SceneWorld game(dir);
    game.Frames(1);
    // The status reads the other way round from the record's field: false here means that sound is
    // off.
    EXPECT_FALSE(AudioManager::instance->GetMuteStatus());
    for (const auto& source : AudioManager::instance->effectSources) {
        EXPECT_FALSE(source->gameObject().activeSelf());
    }
}

// ---- First frame ----

TEST(FirstFrame, LogsPlayTimeAfterFiveAndTenMinutesOfGameTime) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) { record.phase = 1; });
    SceneWorld game(dir);
    // Nobody plays: without enemies the mage lives through the ten minutes.
    GameManager::instance->spawnPoints->SetEnabled(false);
    const platform::Analytics& analytics = *GameServices::Of(game.world()).analytics();
    // Counts in the live event list at each call, so the same lambda can be asked again as play
    // goes on.
    const auto logged = [&analytics](const char* name) {
        return std::count(analytics.Events().begin(), analytics.Events().end(), name);
    };
    // Four frames of 0.25 s make a second, so this reaches 299 s, just short of five minutes.
    game.Frames(4 * 299, 0.25f);
    EXPECT_EQ(logged("play_5_min"), 0);
    // Eight frames add 2 s and bring play to 301 s, past the five-minute mark.
    game.Frames(8, 0.25f);
    EXPECT_EQ(logged("play_5_min"), 1);
    EXPECT_EQ(logged("play_10_min"), 0);
    // Another 301 s makes 602 s, past ten minutes. The five-minute event must still stand at 1,
    // which shows that it is not logged again on later frames.
    game.Frames(4 * 301, 0.25f);
    EXPECT_EQ(logged("play_5_min"), 1);
    EXPECT_EQ(logged("play_10_min"), 1);
}

TEST(FirstFrame, PlayTimeStandsStillWhileTheClockIsStopped) {
    TempDataDir dir;
    SceneWorld game(dir);
    // That is 400 s of frames, which would pass the five-minute mark if play time were counted on
    // real time.
    game.Frames(4 * 400, 0.25f);  // a new game keeps the clock at 0 until its opening ends
    EXPECT_TRUE(GameServices::Of(game.world()).analytics()->Events().empty());
}

// ---- Language ----

struct LanguageCase {
    const char* device;
    SaveManager::Language language;
};

class DeviceLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(DeviceLanguage, PicksTheTextLanguage) {
    TempDataDir dir;
    SceneWorld game(dir, FixedCalendar(2025, 5, 5), GetParam().device);
    // Checked without running a frame, so the language must already be set once the scene has been
    // built, before anything in the first frame asks for text.
    EXPECT_EQ(SaveManager::instance->language, GetParam().language);
}

// Korean and Japanese have their own texts, and other codes, tried here with German and Chinese,
// fall to English.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceLanguage,
                         ::testing::Values(LanguageCase{"ko", SaveManager::Language::Korea},
                                           LanguageCase{"ja", SaveManager::Language::Japan},
                                           LanguageCase{"en", SaveManager::Language::English},
                                           LanguageCase{"de", SaveManager::Language::English},
                                           LanguageCase{"zh", SaveManager::Language::English}),
                         [](const auto& info) { return std::string(info.param.device); });

}  // namespace
