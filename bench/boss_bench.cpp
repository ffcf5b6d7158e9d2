// One frame of the default scene with a boss fight under way: a boss chasing and striking the mage and
// summoning from the crowd's pool, 200 of the crowd's enemies fighting around them, the mage shooting
// back, and the HUD's bars and labels tweening with every hit and kill. The first stage's Jester calls up
// three jesters; the skeleton king of stage 4, the heaviest of the close fighters, rings the mage with
// twelve crowd enemies, here as often as its skill can come. Reports the cost and the heap allocations
// per frame once warm (the target is 0). A summon takes its enemies from the crowd's pool; copies it needs
// beyond the members made ahead are made between frames, as the game's own loop does (`members_added`).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "SteadyFrames.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/bosses/DefaultBoss.hpp"
#include "game/bosses/SkeletonKing.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"
#include "scene/GameScene.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 200;
constexpr float kRingRadius = 14.0f;
constexpr float kFightDistance = 8.0f;  // the mage stands this far from the boss
constexpr float kEndless = 1.0e9f;      // hit points neither side runs out of while measured
constexpr int kJesterStage = 1;
constexpr int kSkeletonStage = 4;
constexpr float kSkeletonSkillSeconds = 3.0f;  // its ring as often as the summoning clip allows

// The road of a boss's stage in the default scene, stored on a data directory of the benchmark's own.
class BossFight {
public:
    explicit BossFight(int stage)
        : dir_(std::filesystem::temp_directory_path() / ("spellfield-boss-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        StoreStage(stage);
        scene::SceneOptions options;
        options.dataDir = dir_;
        options.language = "en";
        scene::BuildGameScene(world_, options);
        world_.Frame(kFrame);

        GameManager::instance->spawnPoints->StopSpawn();
        boss_ = GameManager::instance->BossOf(stage)->GetComponent<DefaultBoss>();
        boss_->fullHp = boss_->currentHp = kEndless;
        if (auto* king = boss_->GetComponent<SkeletonKing>()) king->fixedSkillTimer = kSkeletonSkillSeconds;
        Player& mage = *Player::instance;
        mage.fullHp = mage.currentHp = kEndless;
        const engine::Vector3 at = boss_->transform().position() + engine::Vector3(0.0f, 0.0f, -kFightDistance);
        mage.transform().SetPosition(at);
    }
    ~BossFight() {
        world_.Quit();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // The crowd is kept at its size around the mage; the clock runs whatever a hit stop asked.
    void Frame() {
        world_.Frame(kFrame);
        engine::Time::SetTimeScale(1.0f);
    }
    // What the game's loop does after a frame, and the crowd topped up again.
    void BetweenFrames() {
        world_.BetweenFrames();
        KeepCrowd();
    }
    void KeepCrowd() {
        ObjectPooler& pool = *ObjectPooler::instance;
        const engine::Vector3 centre = Player::instance->transform().position();
        for (int live = LiveEnemies(); live < kEnemies; ++live) {
            const float angle = 0.61f * static_cast<float>(placed_++);
            pool.GetSpawnFromPool("commonEnemy",
                                  centre + engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * kRingRadius);
        }
    }
    int LiveEnemies() const {
        int live = 0;
        const engine::GameObject& holder = ObjectPooler::instance->gameObject();
        for (int i = 1; i < holder.ChildCount(); ++i) {
            const engine::GameObject* member = holder.ChildObject(i);
            if (member->activeSelf() && member->GetComponent<Enemy>() != nullptr) ++live;
        }
        return live;
    }
    const DefaultBoss& boss() const { return *boss_; }

private:
    void StoreStage(int stage) {
        engine::World first;
        scene::SceneOptions options;
        options.dataDir = dir_;
        scene::BuildGameScene(first, options);
        first.Frame(kFrame);
        SaveManager::instance->phase = stage;
        SaveManager::instance->Save();
        first.Quit();
    }

    std::filesystem::path dir_;
    engine::World world_;
    DefaultBoss* boss_ = nullptr;
    int placed_ = 0;
};

void BM_FrameOfABossFight(benchmark::State& state) {
    BossFight fight(static_cast<int>(state.range(0)));
    // Warm: the meeting is over, the boss has summoned a few times and every pool and list has its size.
    for (int i = 0; i < 60 * 60; ++i) {
        fight.Frame();
        fight.BetweenFrames();
    }
    const int membersBefore = ObjectPooler::instance->MemberCount("commonEnemy");
    bench::MeasureFrames(state, [&fight] { fight.Frame(); }, [&fight] { fight.BetweenFrames(); });
    state.counters["enemies"] = fight.LiveEnemies();
    state.counters["members_added"] = ObjectPooler::instance->MemberCount("commonEnemy") - membersBefore;
    state.counters["boss_fighting"] = fight.boss().meetPlayer && fight.boss().isAlive ? 1 : 0;
}
BENCHMARK(BM_FrameOfABossFight)->Arg(kJesterStage)->Arg(kSkeletonStage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
