// The heaviest frame the game has today: the default scene on a stored stage with every magic at tier 3,
// the autopilot playing it, 200 enemies kept live around the mage (pooled humanoids, bees and wolves, each
// chasing with its path agent, avoidance, animator and range sensor, and the placed dragon and one-eyed
// bat), every companion kind (knight, archer, flying companions, shurikens and the five orbits), every
// tier-3 magic kept in play and the HUD running. Between frames the world makes its spares, as the game's
// own loop does. Reports the time of a frame and the heap allocations of a steady frame (the target is 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <unistd.h>

#include "SteadyFrames.hpp"
#include "app/Autopilot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/CommonDragon.hpp"
#include "game/enemies/OneEyedBat.hpp"
#include "game/magic/MagicElement.hpp"
#include "game/player/Player.hpp"
#include "scene/GameScene.hpp"

namespace {

// 200 enemies: the pooled kinds below, the dragon and the bat.
struct Crowd {
    const char* tag;
    int live;
};
constexpr Crowd kCrowd[] = {{"commonEnemy", 100}, {"Bee", 49}, {"CommonWolf", 49}};
constexpr int kPlacedCreatures = 2;
constexpr int kShurikens = 8;
constexpr int kFlyingCompanions = 2;
constexpr int kOrbitLevel = 3;
constexpr float kSpawnRadiusMin = 8.0f;
constexpr float kSpawnRadiusMax = 24.0f;
constexpr int kWarmFrames = 60 * 60;  // a minute of play: every pool and list at its steady size
constexpr int kMeasuredFrames = 1200;
// Hit points enough for the whole run: the mage must stay standing among 200 enemies.
constexpr int kSturdyHp = 1'000'000'000;

// Swallows what the autopilot prints.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class DataDir {
public:
    DataDir()
        : path_(std::filesystem::temp_directory_path() /
                ("spellfield-heavy-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_, ignored_);
        std::filesystem::create_directories(path_);
    }
    ~DataDir() { std::filesystem::remove_all(path_, ignored_); }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::error_code ignored_;
};

scene::SceneOptions Options(const DataDir& dir) {
    scene::SceneOptions options;
    options.seed = 5;
    options.dataDir = dir.path();
    options.language = "en";
    return options;
}

// A first game stores the record the measured game loads: stage 1 (the clock runs from the first frame),
// every magic at tier 3 and a mage that does not fall.
void StoreHeavyRecord(const DataDir& dir) {
    engine::World world;
    scene::BuildGameScene(world, Options(dir));
    world.Frame(app::Autopilot::kFrameSeconds);
    SaveManager& record = *SaveManager::instance;
    record.phase = 1;
    record.fire = record.ice = record.wind = record.lightning = record.blackhole = 3;
    record.addedHp = kSturdyHp;
    // Every companion kind comes with the stored game.
    record.shurikenAmount = kShurikens;
    record.tinkerbellAmount = kFlyingCompanions;
    record.fellowsAmount = {SaveManager::kKnight, SaveManager::kArcher};
    std::fill(record.orbits.begin(), record.orbits.end(), true);
    std::fill(record.orbitLevel.begin(), record.orbitLevel.end(), kOrbitLevel);
    record.Save();
    world.Quit();
}

class HeavyGame {
public:
    explicit HeavyGame(const DataDir& dir) : out_(&sink_) {
        StoreHeavyRecord(dir);
        scene::BuildGameScene(world_, Options(dir));
        pilot_ = std::make_unique<app::Autopilot>(world_, out_);
    }
    ~HeavyGame() { world_.Quit(); }
    HeavyGame(const HeavyGame&) = delete;
    HeavyGame& operator=(const HeavyGame&) = delete;

    void Frame() {
        KeepEnemies();
        KeepCreatures();
        KeepCasting();
        pilot_->Step();
        // Hit stops and close-ups slow the clock; a slowed frame is not what is measured.
        engine::Time::SetTimeScale(1.0f);
    }
    void BetweenFrames() { world_.BetweenFrames(); }

    // Live at the start of the last frame, as counted when the fallen were sent out again.
    int LiveEnemies() const {
        int live = liveCrowd_;
        for (const engine::GameObject* placed : {dragon_.get(), bat_.get()})
            live += placed != nullptr && placed->activeSelf() ? 1 : 0;
        return live;
    }
    // Enemies sent out again after they fell or went back to the pool.
    std::int64_t respawns() const { return respawns_; }

private:
    static const ObjectPooler::Queue* Queue(const char* tag) {
        if (ObjectPooler::instance == nullptr) return nullptr;
        const auto& queues = ObjectPooler::instance->poolDictionary;
        const auto found = queues.find(tag);
        return found == queues.end() ? nullptr : &found->second;
    }
    static int Live(const char* tag) {
        const ObjectPooler::Queue* queue = Queue(tag);
        int live = 0;
        for (int i = 0; queue != nullptr && i < queue->size(); ++i)
            live += queue->Member(i)->activeSelf() ? 1 : 0;
        return live;
    }
    static bool Showing(const char* tag) {
        const ObjectPooler::Queue* queue = Queue(tag);
        for (int i = 0; queue != nullptr && i < queue->size(); ++i) {
            if (queue->Member(i)->activeSelf()) return true;
        }
        return false;
    }
    engine::Vector3 Around(float radiusMin, float radiusMax) {
        const engine::Vector3 mage = Player::instance->transform().position();
        const engine::Vector2 way = random_.InsideUnitCircle();
        const engine::Vector2 direction = engine::Magnitude(way) > 1e-3f ? engine::Normalized(way) : engine::Vector2(1, 0);
        const float reach = random_.Range(radiusMin, radiusMax);
        return {mage.x + direction.x * reach, 0.0f, mage.z + direction.y * reach};
    }

    // Enemies that fell or went back to the pool are sent out again around the mage. Each pool is looked
    // through once a frame: the bench's own counting should cost the measured frame little.
    void KeepEnemies() {
        liveCrowd_ = 0;
        if (ObjectPooler::instance == nullptr || Player::instance == nullptr) return;
        for (const Crowd& kind : kCrowd) {
            const int live = Live(kind.tag);
            // Each kind keeps well under the pool's cap, so every spawn places one.
            const int sent = std::max(0, kind.live - live);
            for (int i = 0; i < sent; ++i)
                ObjectPooler::instance->SpawnFromPool(kind.tag, Around(kSpawnRadiusMin, kSpawnRadiusMax));
            respawns_ += sent;
            liveCrowd_ += live + sent;
        }
    }

    // The dragon and the bat stay off once killed; here they come back for another life near the mage.
    void KeepCreatures() {
        if (Player::instance == nullptr) return;
        if (!dragon_) dragon_ = FindPlaced<CommonDragon>();
        if (!bat_) bat_ = FindPlaced<OneEyedBat>();
        for (engine::GameObject* placed : {dragon_.get(), bat_.get()}) {
            if (placed == nullptr || placed->activeSelf()) continue;
            const engine::Vector3 at = Around(kSpawnRadiusMin, kSpawnRadiusMax);
            placed->transform().SetPosition({at.x, placed->transform().position().y, at.z});
            placed->SetActive(true);
            ++respawns_;
        }
    }
    template <class T>
    engine::GameObject* FindPlaced() const {
        T* found = world_.FindObjectOfType<T>(true);
        return found != nullptr ? &found->gameObject() : nullptr;
    }

    // Every tier-3 magic that has gone is cast again near the mage, where the enemies crowd.
    void KeepCasting() {
        Player* mage = Player::instance;
        if (ObjectPooler::instance == nullptr || mage == nullptr) return;
        Recast("Lv3_Fire", MagicElement::MeteorStart(Around(3.0f, 8.0f)), "Lv3_FireExplosion");
        Recast("Lv3_FrostCast", Around(3.0f, 8.0f), "Lv3_Frost");
        Recast("Lv3_Lightning", Around(3.0f, 8.0f), nullptr);
        Recast("BlackHole", Around(4.0f, 8.0f), nullptr);
        if (!mage->whirlWinds.empty() && mage->whirlWinds.front() && !mage->whirlWinds.front()->activeSelf())
            mage->StartWhirlWinds();
    }
    static void Recast(const char* tag, const engine::Vector3& at, const char* followUp) {
        if (Showing(tag) || (followUp != nullptr && Showing(followUp))) return;
        ObjectPooler::instance->SpawnFromPool(tag, at);
    }

    NullBuffer sink_;
    std::ostream out_;
    engine::World world_;
    std::unique_ptr<app::Autopilot> pilot_;
    engine::Random random_{77};
    engine::Ref<engine::GameObject> dragon_;
    engine::Ref<engine::GameObject> bat_;
    std::int64_t respawns_ = 0;
    int liveCrowd_ = 0;
};

void BM_HeavyFrame(benchmark::State& state) {
    const DataDir dir;
    HeavyGame game(dir);
    for (int i = 0; i < kWarmFrames; ++i) {
        game.Frame();
        game.BetweenFrames();
    }
    const std::int64_t respawnsBefore = game.respawns();
    std::int64_t live = 0;
    const std::int64_t frames = bench::MeasureFrames(
        state,
        [&] {
            game.Frame();
            live += game.LiveEnemies();
        },
        [&] { game.BetweenFrames(); });
    state.counters["live_enemies"] =
        benchmark::Counter(static_cast<double>(live) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["respawns"] = benchmark::Counter(static_cast<double>(game.respawns() - respawnsBefore));
}
BENCHMARK(BM_HeavyFrame)->Iterations(kMeasuredFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
