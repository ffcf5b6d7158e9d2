/*
 * Checks when, where and what the spawner spawns, on a small field of four boxes. SpawnerField
 * builds the managers, logging enemy templates, a mage and the ground; Begin places the mage and
 * runs the first frame, after which tests step frames and read the static spawn log. Seeds and the
 * record have to be set before the frame that is meant to use them. Several tests replay the
 * world's random stream with a second generator of the same seed, so the order of the draws is
 * part of what they pin down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"

namespace {

using Territory = EnemySpawnPoints::Territory;

// Intervals turn into frame counts through this step: 1.2 s is 72 frames, 0.2 s is 12.
constexpr float kFrame = 1.0f / 60.0f;

struct Spawn {
    std::string tag;
    engine::Vector3 at;
    std::int64_t frame;
};

// On every enemy template: notes each switch-on by the pool.
class SpawnLog final : public engine::Behaviour<SpawnLog> {
public:
    // Shared by the log components of all templates and not owned by the world, so it outlives a
    // field and has to be cleared for the next one.
    static std::vector<Spawn> spawns;
    std::string tag;
    // The position is read at the moment of switching on, so the pool has to place an enemy before
    // it enables it.
    void OnEnable() override { spawns.push_back({tag, transform().position(), engine::Time::frameCount()}); }
};
std::vector<Spawn> SpawnLog::spawns;

// Where the mage stands in the test field.
const engine::Vector3 kInHuman{-60.0f, 0.0f, 0.0f};
const engine::Vector3 kInElf{60.0f, 0.0f, 0.0f};
const engine::Vector3 kInOrc{0.0f, 0.0f, 200.0f};
const engine::Vector3 kOnRoad{0.0f, 0.0f, -200.0f};
// The land boxes end at x = 200, so no offset of up to 20 brings a spawn point back over one.
const engine::Vector3 kNowhere{500.0f, 0.0f, 0.0f};
// The x offsets are whole numbers from -20 to 19: the twenty negative ones land west of 0 in human
// land, the other twenty in elf land.
const engine::Vector3 kOnBorder{0.5f, 0.0f, 0.0f};  // over Elf; spawn points fall on either side of x = 0

// Human land west of x = 0 and Elf land east of it, Orc land to the north, a "Road" that is no territory to
// the south, nothing beyond. The record, the music, the pool with logging enemy templates and a mage that
// the test moves. The spawner's first frame has not run yet: Begin places the mage and runs it.
class SpawnerField {
public:
    SpawnerField() {
        // The log still holds the previous field's spawns, and the tests count from zero.
        SpawnLog::spawns.clear();
        world.BeginLoad();
        record = &world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
        record->SetEnabled(false);  // the test is the record
        record->phase = 1;

        engine::GameObject& sound = world.CreateGameObject("AudioManager");
        audio = &sound.AddComponent<AudioManager>();
        audio->sound = world.CreateGameObject("Sound", &sound.transform()).AddComponent<engine::AudioSource>();
        // The land clips carry the names that NameOf returns, which lets a test compare the music
        // with the territory directly.
        for (const char* clip : {"Human", "Elf", "Orc", "Dark", "Fever", "Fly"})
            audio->soundClip.push_back(std::make_shared<engine::AudioClip>(clip, 60.0f));

        pooler = &world.CreateGameObject("ObjectPooler").AddComponent<ObjectPooler>();
        for (const char* tag : {"commonEnemy", "Bee", "CommonWolf"}) {
            engine::GameObject& prefab = world.CreatePrefab(tag);
            // Only switch-ons are logged, so an enemy that the pool uses again counts again and
            // the templates need no real enemy behaviour.
            prefab.AddComponent<SpawnLog>().tag = tag;
            prefab.AddComponent<DisableTimer>().timer = 0.05f;
            pooler->pools.push_back({tag, prefab, 0});
        }

        engine::GameObject& body = world.CreateGameObject("Mage");
        mage = &body.AddComponent<Player>();
        mage->SetEnabled(false);  // only its position and life are read
        mage->isAlive = true;

        territoryLayer = engine::LayerMask::AddLayer(EnemySpawnPoints::kTerritoryLayer);
        propsLayer = engine::LayerMask::AddLayer(EnemySpawnPoints::kPropsLayer);
        // All four boxes have their top at y = -1, below the mage's height of 0. Human and elf
        // land meet at x = 0; orc land and the road begin at z = 100 and z = -100.
        Box("Human", territoryLayer, {-100.0f, -1.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        Box("Elf", territoryLayer, {100.0f, -1.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        Box("Orc", territoryLayer, {0.0f, -1.5f, 200.0f}, {400.0f, 1.0f, 200.0f});
        Box("Road", territoryLayer, {0.0f, -1.5f, -200.0f}, {400.0f, 1.0f, 200.0f});

        spawner = &world.CreateGameObject("EnemySpawnPoints").AddComponent<EnemySpawnPoints>();
        world.EndLoad();
    }

    engine::GameObject& Box(const char* name, int layer, const engine::Vector3& centre, const engine::Vector3& size) {
        engine::GameObject& box = world.CreateGameObject(name);
        box.SetLayer(layer);
        box.transform().SetPosition(centre);
        box.AddComponent<engine::BoxCollider>().size = size;
        return box;
    }

    // A prop on "Props" that covers the ground around `centre`.
    engine::GameObject& Prop(const engine::Vector3& centre, float size) {
        // The height of `centre` is ignored. The prop reaches up to y = -0.5, half a metre above
        // the land, so it is met first from above.
        return Box("Prop", propsLayer, {centre.x, -1.0f, centre.z}, {size, 1.0f, size});
    }

    // The mage has to stand in place before this frame, because the spawner makes its first try in
    // it.
    void Begin(const engine::Vector3& at) {
        mage->transform().SetPosition(at);
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }

    int MusicPlays(const char* clip) { return world.System<engine::AudioSystem>().CountPlays(clip); }
    // Counts the four land themes only, leaving out the fever and flying clips.
    int AllMusicPlays() {
        int plays = 0;
        for (const char* clip : {"Human", "Elf", "Orc", "Dark"})
            plays += MusicPlays(clip);
        return plays;
    }
    // The clip stays set until another replaces it, so this tells which theme was chosen last.
    std::string Music() const { return audio->sound->clip ? audio->sound->clip->name() : "none"; }
    static int Spawned() { return static_cast<int>(SpawnLog::spawns.size()); }
    // Counts the routines of the whole world, so an old spawn routine that outlived a restart
    // would show up as a second one.
    int Routines() { return static_cast<int>(world.routines().activeCount()); }

    engine::World world;
    // The world owns the objects behind these pointers, so they are valid only as long as this
    // field exists.
    SaveManager* record = nullptr;
    AudioManager* audio = nullptr;
    ObjectPooler* pooler = nullptr;
    Player* mage = nullptr;
    EnemySpawnPoints* spawner = nullptr;
    int territoryLayer = -1;
    int propsLayer = -1;
};

class SpawnerWorld : public ::testing::Test {
protected:
    SpawnerWorld() : field(std::make_unique<SpawnerField>()) {}

    // A fresh field; the old one goes first, so the new managers take the single instances.
    void Rebuild() {
        // Assigning alone would build the second field while the first was still alive.
        field.reset();
        field = std::make_unique<SpawnerField>();
    }
    void Begin(const engine::Vector3& at) { field->Begin(at); }
    void Frames(int count) { field->Frames(count); }
    static int Spawned() { return SpawnerField::Spawned(); }
    // Needs at least one logged spawn; back() on an empty list is undefined.
    static const Spawn& Last() { return SpawnLog::spawns.back(); }
    SaveManager& Record() { return *field->record; }
    EnemySpawnPoints& Spawner() { return *field->spawner; }

    std::unique_ptr<SpawnerField> field;
};

const char* NameOf(Territory territory) {
    switch (territory) {
        case Territory::Human:
            return "Human";
        case Territory::Elf:
            return "Elf";
        case Territory::Orc:
            return "Orc";
        case Territory::Dark:
            return "Dark";
        case Territory::None:
            break;
    }
    return "none";
}

// --- interval ---

struct IntervalCase {
    // None: a territory collider of another name; nothing: no collider at all.
    std::optional<Territory> ground = std::nullopt;
    int phase = 0;
    int completeCount = 0;
    bool fever = false;
    float seconds = 0.0f;
};

TEST(EnemySpawnPointsInterval, FollowsTheLandTheStageACompletedGameAndFever) {
    // Human land waits 1.5 s less 0.1 s per stage (stage 3: 1.2), elf land 1.0 s less the same
    // (stage 12: -0.2), orc land 0.5 s less the same but at least 0.2, dark land a flat 0.2. Fever
    // overrides all of this with 0.2. After it comes the missing collider with 0, then a completed
    // game with 0.2, and only then the land.
    const IntervalCase cases[] = {
        {.ground = Territory::Human, .phase = 0, .seconds = 1.5f},
        {.ground = Territory::Human, .phase = 3, .seconds = 1.2f},
        {.ground = Territory::Human, .phase = 15, .seconds = 0.0f},
        {.ground = Territory::Elf, .phase = 1, .seconds = 0.9f},
        {.ground = Territory::Elf, .phase = 7, .seconds = 0.3f},
        {.ground = Territory::Elf, .phase = 12, .seconds = -0.2f},  // no floor
        {.ground = Territory::Orc, .phase = 1, .seconds = 0.4f},
        {.ground = Territory::Orc, .phase = 3, .seconds = 0.2f},
        {.ground = Territory::Orc, .phase = 12, .seconds = 0.2f},
        {.ground = Territory::Dark, .phase = 1, .seconds = 0.2f},
        {.ground = Territory::Dark, .phase = 20, .seconds = 0.2f},
        {.ground = Territory::Human, .phase = 3, .completeCount = 1, .seconds = 0.2f},
        {.ground = Territory::Elf, .phase = 12, .completeCount = 2, .seconds = 0.2f},
        {.ground = Territory::None, .phase = 3, .seconds = 0.0f},
        // A completed game sets the pace over any territory collider, but not over none.
        {.ground = Territory::None, .phase = 3, .completeCount = 1, .seconds = 0.2f},
        {.ground = std::nullopt, .phase = 3, .seconds = 0.0f},
        {.ground = std::nullopt, .phase = 3, .completeCount = 1, .seconds = 0.0f},
        {.ground = Territory::Human, .phase = 1, .fever = true, .seconds = 0.2f},
        {.ground = Territory::Elf, .phase = 12, .fever = true, .seconds = 0.2f},
        {.ground = std::nullopt, .phase = 3, .completeCount = 1, .fever = true, .seconds = 0.2f},
    };
    for (const IntervalCase& c : cases) {
        // Tenths have no exact float form, hence the small tolerance.
        EXPECT_NEAR(EnemySpawnPoints::IntervalFor(c.ground, c.phase, c.completeCount, c.fever), c.seconds, 1e-5f)
            << (c.ground ? NameOf(*c.ground) : "no collider") << " stage " << c.phase << " completed "
            << c.completeCount << " fever " << c.fever;
    }
}

TEST_F(SpawnerWorld, AfterACompletedGameAnyTerritoryColliderUnderTheMageSetsThePace) {
    const struct {
        engine::Vector3 at;
        float seconds;
    } cases[] = {
        {.at = kOnRoad, .seconds = 0.2f}, {.at = kNowhere, .seconds = 0.0f}, {.at = kInHuman, .seconds = 0.2f}};
    Record().phase = 3;
    Record().completeCount = 1;
    Begin(kInHuman);
    for (const auto& c : cases) {
        // No frame runs between the move and the call, so the interval has to come from the ground
        // under the mage now and not from the territory stored at the last try.
        field->mage->transform().SetPosition(c.at);
        EXPECT_NEAR(Spawner().SpawnInterval(), c.seconds, 1e-5f) << c.at.x << ", " << c.at.z;
    }
}

// --- territory pick ---

TEST_F(SpawnerWorld, TheLandIsTheNamedColliderStraightBelow) {
    // The prop's top is above the land's, so a search that did not filter by layer would meet it
    // first and find no land.
    field->Prop(kInHuman, 10.0f);  // props lie on another layer
    const struct {
        engine::Vector3 point;
        Territory expected;
    } cases[] = {
        {kInHuman, Territory::Human}, {{-0.5f, 0.0f, 0.0f}, Territory::Human},
        {kOnBorder, Territory::Elf},  {{60.0f, 25.0f, 0.0f}, Territory::Elf},   // from the air
        {kInOrc, Territory::Orc},     {kOnRoad, Territory::None},               // a collider of another name
        {kNowhere, Territory::None},  {{60.0f, -5.0f, 0.0f}, Territory::None},  // below the land
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnemySpawnPoints::TerritoryBelow(c.point), c.expected)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
    // Names are matched with their case. The field has no dark land, so that name is checked
    // without a collider.
    EXPECT_EQ(EnemySpawnPoints::TerritoryNamed("human"), Territory::None);
    EXPECT_EQ(EnemySpawnPoints::TerritoryNamed("Dark"), Territory::Dark);
}

// --- first frame and restarts ---

TEST_F(SpawnerWorld, TheFirstTryCountsAsAChangeRestartingWithTwoEnemiesInOneFrame) {
    Record().phase = 3;
    Begin(kInHuman);

    // The first try sees the territory change from None to Human and restarts the routine. The new
    // routine tries at once and places an enemy, then the interrupted try places its own.
    ASSERT_EQ(Spawned(), 2);
    EXPECT_EQ(SpawnLog::spawns[0].frame, SpawnLog::spawns[1].frame);
    EXPECT_EQ(SpawnLog::spawns[0].tag, "commonEnemy");
    EXPECT_EQ(Spawner().currentTerritory, Territory::Human);
    EXPECT_EQ(field->MusicPlays("Human"), 1);
    EXPECT_TRUE(Spawner().spawnCoroutine.IsRunning());
    EXPECT_EQ(field->Routines(), 1);

    // One routine goes on at the human pace of stage 3, without playing the music again.
    Frames(2 * 72);
    EXPECT_EQ(Spawned(), 4);
    EXPECT_EQ(field->MusicPlays("Human"), 1);
}

TEST_F(SpawnerWorld, AMoveIntoAnotherLandSwitchesTheMusicAndRestartsAtThatLandsPace) {
    Record().phase = 3;
    Begin(kInHuman);
    // Kept as a copy, because the spawner's own handle is about to point at the new routine.
    const engine::RoutineHandle humanRoutine = Spawner().spawnCoroutine;

    field->mage->transform().SetPosition(kInElf);
    // One frame short of the 72 already being waited: moving the mage does not cut the running
    // wait short.
    Frames(71);
    EXPECT_EQ(Spawned(), 2);
    Frames(1);  // 1.2 s: the next try falls in elf land
    // The change of land brings two enemies in one frame, just as the first try did.
    EXPECT_EQ(Spawned(), 4);
    EXPECT_EQ(Spawner().currentTerritory, Territory::Elf);
    EXPECT_EQ(field->Music(), "Elf");
    EXPECT_FALSE(humanRoutine.IsRunning());
    EXPECT_TRUE(Spawner().spawnCoroutine.IsRunning());
    EXPECT_EQ(field->Routines(), 1);

    Frames(2 * 42);  // elf land at stage 3: 0.7 s
    EXPECT_EQ(Spawned(), 4 + 2);
    EXPECT_EQ(field->MusicPlays("Elf"), 1);
}

// Near a border, tries fall on either side: each change restarts the routine and, outside fever time,
// switches the music.
TEST_F(SpawnerWorld, NearABorderEachChangeRestartsAndOnlyOutsideFeverSwitchesTheMusic) {
    for (const bool fever : {false, true}) {
        Rebuild();
        Record().phase = 12;  // elf land under the mage: a try every frame
        Record().fever = fever;
        Begin(kOnBorder);
        std::set<Territory> seen;
        // With a try every frame and half of the offsets on each side, 300 frames give far more
        // changes than the ten plays per theme asked for below.
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            seen.insert(Spawner().currentTerritory);
            // Checked every frame, because a restart that left the old routine running would raise
            // the count to 2.
            ASSERT_EQ(field->Routines(), 1) << "fever " << fever << " frame " << i;
            ASSERT_TRUE(Spawner().spawnCoroutine.IsRunning()) << "fever " << fever << " frame " << i;
            if (!fever) {
                ASSERT_EQ(field->Music(), NameOf(Spawner().currentTerritory)) << "frame " << i;
            }
        }
        EXPECT_EQ(seen, (std::set<Territory>{Territory::Human, Territory::Elf})) << "fever " << fever;
        if (fever) {
            // The territory still changes during fever, as the set above shows, but no land theme
            // may cut in.
            EXPECT_EQ(field->AllMusicPlays(), 0);
        } else {
            EXPECT_GT(field->MusicPlays("Human"), 10);
            EXPECT_GT(field->MusicPlays("Elf"), 10);
        }
    }
}

TEST_F(SpawnerWorld, ReloadMusicPlaysTheThemeOfTheLandUnderTheMage) {
    Record().fever = true;  // keeps the spawner's own tries quiet
    Begin(kInHuman);
    const struct {
        engine::Vector3 at;
        const char* music;
    } cases[] = {{kInElf, "Elf"}, {kInOrc, "Orc"}, {kOnRoad, "Orc"}, {kNowhere, "Orc"}, {kInHuman, "Human"}};
    // The order matters: the road and the empty ground follow orc land, so they show that the
    // theme already chosen is kept.
    for (const auto& c : cases) {
        field->mage->transform().SetPosition(c.at);
        Spawner().ReloadMusic();
        EXPECT_EQ(field->Music(), c.music) << c.at.x << ", " << c.at.z;
    }
    // One play each for elf, orc and human; the first frame added none because of the fever.
    EXPECT_EQ(field->AllMusicPlays(), 3);  // no land, no music
}

// --- pace ---

struct PaceCase {
    const char* name = "";
    engine::Vector3 at = {};
    int phase = 0;
    int completeCount = 0;
    bool fever = false;
    int framesBetween = 0;
};

TEST_F(SpawnerWorld, TriesComeAtTheIntervalOfTheLandUnderTheMage) {
    // The frames follow from the interval: elf stage 7 is 0.3 s, or 18 frames. After a completed
    // game tries come at half the interval, 0.1 s or 6 frames, with or without fever. An interval
    // of zero or less still takes one frame per try.
    const PaceCase cases[] = {
        {.name = "human stage 3", .at = kInHuman, .phase = 3, .framesBetween = 72},
        {.name = "elf stage 7", .at = kInElf, .phase = 7, .framesBetween = 18},
        {.name = "orc stage 12", .at = kInOrc, .phase = 12, .framesBetween = 12},
        {.name = "human completed", .at = kInHuman, .phase = 3, .completeCount = 1, .framesBetween = 6},
        {.name = "elf fever", .at = kInElf, .phase = 7, .fever = true, .framesBetween = 12},
        {.name = "elf fever completed",
         .at = kInElf,
         .phase = 7,
         .completeCount = 1,
         .fever = true,
         .framesBetween = 6},
        {.name = "elf stage 12", .at = kInElf, .phase = 12, .framesBetween = 1},
        {.name = "human stage 15", .at = kInHuman, .phase = 15, .framesBetween = 1},
    };
    for (const PaceCase& c : cases) {
        Rebuild();
        Record().phase = c.phase;
        Record().completeCount = c.completeCount;
        Record().fever = c.fever;
        Begin(c.at);
        ASSERT_EQ(Spawned(), 2) << c.name;
        const std::int64_t first = Last().frame;

        // One frame before the fifth interval ends only four more tries may have happened.
        // Measuring five intervals together also exposes a drift that a single one could hide.
        Frames(5 * c.framesBetween - 1);
        EXPECT_EQ(Spawned(), 2 + 4) << c.name;
        Frames(1);
        ASSERT_EQ(Spawned(), 2 + 5) << c.name;
        EXPECT_EQ(Last().frame - first, 5 * c.framesBetween) << c.name;
        field.reset();
    }
}

// --- stop and start ---

TEST_F(SpawnerWorld, StopHoldsEveryTryUntilTheNextStartWhichTriesAtOnce) {
    Record().phase = 3;
    Begin(kInHuman);
    // Stopping also empties the handle, which is more than a routine that has merely ended.
    Spawner().StopSpawn();
    EXPECT_FALSE(Spawner().spawnCoroutine);
    EXPECT_EQ(field->Routines(), 0);
    Spawner().StopSpawn();  // stopping twice is harmless
    // Ten seconds, over eight times the 1.2 s interval.
    Frames(600);
    EXPECT_EQ(Spawned(), 2);

    Spawner().StartToSpawn();
    EXPECT_EQ(Spawned(), 3);  // in the same call; the land has not changed, so no restart
    EXPECT_EQ(field->MusicPlays("Human"), 1);
    Frames(72);
    EXPECT_EQ(Spawned(), 4);
}

TEST_F(SpawnerWorld, AStartReplacesTheRunningRoutine) {
    Record().phase = 3;
    Begin(kInHuman);
    const engine::RoutineHandle before = Spawner().spawnCoroutine;
    Spawner().StartToSpawn();
    Spawner().StartToSpawn();
    EXPECT_FALSE(before.IsRunning());
    EXPECT_EQ(field->Routines(), 1);
    // Two from the first frame and one from each start, as every start tries at once.
    EXPECT_EQ(Spawned(), 4);
    Frames(72);
    // A single new enemy shows that only the last routine is left; survivors of the earlier starts
    // would have added theirs.
    EXPECT_EQ(Spawned(), 5);
}

TEST_F(SpawnerWorld, TheRoutineEndsWithItsObjectAndAStartWhileOffDoesNothing) {
    Begin(kInHuman);
    Spawner().gameObject().SetActive(false);
    // Switching the object off ends the routine without a call to StopSpawn.
    EXPECT_FALSE(Spawner().spawnCoroutine.IsRunning());
    Spawner().StartToSpawn();
    Frames(300);
    EXPECT_EQ(Spawned(), 2);
    EXPECT_EQ(field->Routines(), 0);
}

// --- refused tries ---

TEST_F(SpawnerWorld, NothingSpawnsWhileTheClockStandsAndTheWaitStandsWithIt) {
    Record().phase = 3;
    Begin(kInHuman);
    engine::Time::SetTimeScale(0.0f);
    Spawner().StartToSpawn();  // a restart with the clock at 0 tries and places nothing
    // The wait counts scaled time, so none of it passes in these frames and the full 72 are still
    // due afterwards.
    Frames(300);
    EXPECT_EQ(Spawned(), 2);

    // The time scale is set through a static call, so it is put back before the frames that rely
    // on it.
    engine::Time::SetTimeScale(1.0f);
    Frames(71);
    EXPECT_EQ(Spawned(), 2);
    Frames(1);
    EXPECT_EQ(Spawned(), 3);
}

TEST_F(SpawnerWorld, NothingSpawnsForADeadMageAndTheRandomStreamIsLeftAlone) {
    Record().phase = 12;
    Begin(kInElf);
    field->mage->isAlive = false;
    // Seeded while the mage is dead, so one draw by any of the 120 refused tries would put the
    // stream out of step with the mirror.
    field->world.random().SetSeed(9);
    Frames(120);
    EXPECT_EQ(Spawned(), 2);

    engine::Random mirror(9);
    field->mage->isAlive = true;
    Frames(1);
    ASSERT_EQ(Spawned(), 3);
    // These are the first two draws of the seed. Range leaves out its upper end for whole numbers,
    // which gives -20 to 19.
    const float dx = static_cast<float>(mirror.Range(-20, 20));
    const float dz = static_cast<float>(mirror.Range(-20, 20));
    EXPECT_EQ(Last().at, (engine::Vector3{kInElf.x + dx, 0.0f, kInElf.z + dz}));
}

TEST_F(SpawnerWorld, PropsAndGroundWithoutALandSpawnNothingAndChangeNothing) {
    // The prop spans x from -90 to -30, while the offsets reach only from -80 to -41.
    engine::GameObject& pond = field->Prop(kInHuman, 60.0f);  // covers every point the mage can draw
    Begin(kInHuman);
    Frames(300);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(Spawner().currentTerritory, Territory::None);
    EXPECT_EQ(field->AllMusicPlays(), 0);
    EXPECT_TRUE(Spawner().spawnCoroutine.IsRunning());  // the routine goes on

    pond.SetActive(false);
    // The wait is 84 frames, so 90 hold at least one try wherever the routine stood when the prop
    // went. That try finds a new land and places two.
    Frames(90);  // 1.4 s at stage 1
    EXPECT_GE(Spawned(), 2);
    EXPECT_EQ(Spawner().currentTerritory, Territory::Human);

    for (const engine::Vector3& at : {kOnRoad, kNowhere}) {
        Rebuild();
        Begin(at);
        // Without a land the interval is 0, so these are tries in every frame, all refused.
        Frames(120);
        EXPECT_EQ(Spawned(), 0);
        EXPECT_EQ(Spawner().currentTerritory, Territory::None);
        EXPECT_EQ(field->AllMusicPlays(), 0);
    }
}

// --- draws ---

struct DrawCase {
    const char* name;
    engine::Vector3 at;
    int phase;
};

// The x offset first, then the z offset, then the kind in the mixed lands: elf 50 % bees, 20 % wolves, 30 %
// humanoids; orc 75 % humanoids, 25 % wolves.
const char* ExpectedTag(Territory land, engine::Random& mirror) {
    if (land == Territory::Elf) {
        const int r = mirror.Range(0, 100);
        // 0 to 49 are bees, 50 to 69 wolves and 70 to 99 humanoids. One draw is taken for the kind
        // whatever the result.
        return r < 50 ? "Bee" : r < 70 ? "CommonWolf" : "commonEnemy";
    }
    if (land == Territory::Orc) return mirror.Range(0, 100) > 24 ? "commonEnemy" : "CommonWolf";
    // Human land takes no third draw; an extra one here would shift every later position in the
    // mirror.
    return "commonEnemy";
}

TEST_F(SpawnerWorld, EachTryDrawsFromTheWorldsRandomInRuleOrder) {
    const DrawCase cases[] = {
        {"human", kInHuman, 15},
        {"elf", kInElf, 12},
        {"orc", kInOrc, 12},
    };
    for (const DrawCase& c : cases) {
        Rebuild();
        Record().phase = c.phase;
        Begin(c.at);
        const Territory land = Spawner().currentTerritory;
        // Seeded after the first frame, so the mirror starts with the first spawn past `before`.
        field->world.random().SetSeed(2024);
        engine::Random mirror(2024);
        const int before = Spawned();
        // 480 frames: one try per frame for human and elf, one in every 12 for orc, which gives
        // the 40 asked for below.
        Frames(12 * 40);

        std::set<std::string> kinds;
        ASSERT_GE(Spawned() - before, 40) << c.name;
        for (std::size_t i = static_cast<std::size_t>(before); i < SpawnLog::spawns.size(); ++i) {
            const Spawn& spawn = SpawnLog::spawns[i];
            // The mirror has to repeat every draw in the same order, since a single extra or
            // missing one makes all later spawns differ.
            const float dx = static_cast<float>(mirror.Range(-20, 20));
            const float dz = static_cast<float>(mirror.Range(-20, 20));
            const char* tag = ExpectedTag(land, mirror);
            ASSERT_EQ(spawn.at, (engine::Vector3{c.at.x + dx, 0.0f, c.at.z + dz})) << c.name << " spawn " << i;
            ASSERT_EQ(spawn.tag, tag) << c.name << " spawn " << i;
            kinds.insert(spawn.tag);
        }
        const std::size_t expectedKinds = land == Territory::Elf ? 3 : land == Territory::Orc ? 2 : 1;
        EXPECT_EQ(kinds.size(), expectedKinds) << c.name;
    }
}

TEST_F(SpawnerWorld, TheTryThatFindsANewLandDrawsItsKindBeforeTheNewRoutineTries) {
    Record().phase = 7;
    // Seeded before the first frame, because the draws of that frame are the ones checked.
    field->world.random().SetSeed(5);
    engine::Random mirror(5);
    Begin(kInElf);

    // The first try draws its point and kind, restarts, and places its enemy after the new routine's.
    const float dx1 = static_cast<float>(mirror.Range(-20, 20));
    const float dz1 = static_cast<float>(mirror.Range(-20, 20));
    const char* kind1 = ExpectedTag(Territory::Elf, mirror);
    const float dx2 = static_cast<float>(mirror.Range(-20, 20));
    const float dz2 = static_cast<float>(mirror.Range(-20, 20));
    const char* kind2 = ExpectedTag(Territory::Elf, mirror);
    ASSERT_EQ(Spawned(), 2);
    // The log runs in the order of placing and the mirror in the order of drawing, so the first
    // entry matches the second set of draws.
    EXPECT_EQ(SpawnLog::spawns[0].at, (engine::Vector3{kInElf.x + dx2, 0.0f, kInElf.z + dz2}));
    EXPECT_EQ(SpawnLog::spawns[0].tag, kind2);
    EXPECT_EQ(SpawnLog::spawns[1].at, (engine::Vector3{kInElf.x + dx1, 0.0f, kInElf.z + dz1}));
    EXPECT_EQ(SpawnLog::spawns[1].tag, kind1);
}

TEST_F(SpawnerWorld, TheSameSeedPlacesTheSameEnemiesAlongABorder) {
    auto run = [this] {
        Rebuild();
        // A rebuilt field has a new world with its own random stream, so the seed has to follow
        // the rebuild.
        field->world.random().SetSeed(31);
        Record().phase = 12;
        Begin(kOnBorder);
        Frames(300);
        // Copied because the next field clears the shared log when it is built.
        std::vector<Spawn> spawns = SpawnLog::spawns;
        field.reset();
        return spawns;
    };
    const std::vector<Spawn> first = run();
    const std::vector<Spawn> second = run();
    ASSERT_GT(first.size(), 20u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].tag, second[i].tag) << i;
        EXPECT_EQ(first[i].at, second[i].at) << i;
        // Equal frames matter too: they show that the restarts fell at the same moments, not just
        // that the points agree.
        EXPECT_EQ(first[i].frame, second[i].frame) << i;
        EXPECT_GE(first[i].at.x - kOnBorder.x, -20.0f);
        EXPECT_LE(first[i].at.x - kOnBorder.x, 19.0f);
    }
}

}  // namespace
