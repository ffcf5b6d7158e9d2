// One frame with every element's tier-3 magic on the field at once (the meteor and its explosion, the frost
// cloud and its frost, the whirlwinds round the mage, the thunderbolt and the black hole) over 200 targets
// that walk through them, and the heap allocations per frame once warm (the target is 0). The casts are
// the default scene's templates; each is cast again as soon as it has gone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "alloc/AllocationCounter.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicElement.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "scene/CoreScene.hpp"
#include "scene/MagicScene.hpp"
#include "scene/PlayerScene.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTargets = 200;
constexpr int kColumns = 20;
constexpr float kSpacing = 1.2f;
constexpr float kWalkRadius = 1.5f;
constexpr float kWalkSpeed = 1.0f;  // radians per second

// Stands in for an enemy: it walks a small circle and takes what every magic that touches it carries.
class Target final : public engine::Behaviour<Target> {
public:
    engine::Vector3 anchor{0.0f};
    float phase = 0.0f;
    long long damage = 0;
    int hits = 0;

    void Update() override {
        phase += kWalkSpeed * engine::Time::deltaTime();
        transform().SetPosition(anchor + engine::Vector3(std::cos(phase), 0.0f, std::sin(phase)) * kWalkRadius);
    }
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.gameObject().CompareTag("PlayerMagic")) return;
        if (const PlayerMagic* record = other.GetComponent<PlayerMagic>()) {
            damage += record->power;
            ++hits;
        }
    }
};

// The default scene's managers and tables with the record held still at tier 3 everywhere, the pool, the
// mage and the HUD, then the magic of the default scene on top.
class MagicField {
public:
    explicit MagicField(const std::filesystem::path& dataDir) {
        world_.BeginLoad();
        scene::SceneOptions options;
        options.dataDir = dataDir;
        core_ = scene::BuildCore(world_, options);
        SaveManager& record = *core_.save;
        record.SetEnabled(false);
        record.fire = record.ice = record.wind = record.lightning = record.blackhole = 3;
        engine::GameObject& pool = world_.CreateGameObject("ObjectPooler");
        pooler_ = &pool.AddComponent<ObjectPooler>();
        world_.CreateGameObject("Keeper", &pool.transform());
        mage_ = &scene::BuildMage(world_);
        engine::GameObject& canvas = world_.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<UIManager>();
        scene::BuildMagic(world_, core_);

        const int enemyLayer = engine::LayerMask::AddLayer("Enemy");
        for (int i = 0; i < kTargets; ++i) {
            engine::GameObject& object = world_.CreateGameObject("Target");
            object.SetLayer(enemyLayer);
            object.AddComponent<engine::SphereCollider>().radius = 0.5f;
            Target& target = object.AddComponent<Target>();
            target.anchor = {kSpacing * static_cast<float>(i % kColumns) - 12.0f, 0.0f,
                             kSpacing * static_cast<float>(i / kColumns) - 6.0f};
            target.phase = 0.37f * static_cast<float>(i);
            object.transform().SetPosition(target.anchor);
            targets_.push_back(&target);
        }
        world_.EndLoad();
        world_.Frame(kFrame);
    }

    // Every element that has gone is cast again where the targets walk.
    void KeepCasting() {
        Recast("Lv3_Fire", MagicElement::MeteorStart({-6.0f, 0.0f, 0.0f}), "Lv3_FireExplosion");
        Recast("Lv3_FrostCast", {6.0f, 0.0f, 0.0f}, "Lv3_Frost");
        Recast("Lv3_Lightning", {0.0f, 0.0f, 5.0f}, nullptr);
        Recast("BlackHole", {0.0f, 0.0f, -5.0f}, nullptr);
        if (!mage_->whirlWinds.front()->activeSelf()) mage_->StartWhirlWinds();
    }

    void Frame() {
        KeepCasting();
        world_.Frame(kFrame);
        // Hit stops and slow motion are not what is measured.
        engine::Time::SetTimeScale(1.0f);
    }

    int Hits() const {
        int hits = 0;
        for (const Target* target : targets_)
            hits += target->hits;
        return hits;
    }
    int Members() const { return pooler_->gameObject().ChildCount() - 1; }

private:
    bool Showing(const char* tag) const {
        const engine::GameObject& holder = pooler_->gameObject();
        for (int i = 1; i < holder.ChildCount(); ++i) {
            const engine::GameObject* member = holder.ChildObject(i);
            if (member->activeSelf() && member->name() == tag) return true;
        }
        return false;
    }
    void Recast(const char* tag, const engine::Vector3& at, const char* followUp) {
        if (Showing(tag) || (followUp != nullptr && Showing(followUp))) return;
        pooler_->SpawnFromPool(tag, at);
    }

    engine::World world_;
    scene::CoreObjects core_;
    ObjectPooler* pooler_ = nullptr;
    Player* mage_ = nullptr;
    std::vector<Target*> targets_;
};

void BM_TierThreeOfEveryElementOverTargets(benchmark::State& state) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "spellfield-magic-bench";
    std::filesystem::create_directories(dataDir);
    MagicField field(dataDir);
    // Warm: every template has its members and every list its capacity. With this schedule every magic's
    // collider is first live in the same frame after about 90 s, which sizes the contact buffers.
    for (int i = 0; i < 120 * 60; ++i)
        field.Frame();
    const int hitsBefore = field.Hits();
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const AllocationCounter counter;
        field.Frame();
        allocations += counter.count();
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["hits_per_frame"] = benchmark::Counter(static_cast<double>(field.Hits() - hitsBefore) /
                                                          static_cast<double>(frames > 0 ? frames : 1));
    state.counters["members"] = field.Members();
    if (allocations != 0) state.SkipWithError("steady frames allocated");
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_TierThreeOfEveryElementOverTargets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
