// A crowd on the engine alone: a player point circles the origin (radius 20, 0.5 rad/s) while N enemies
// (sphere triggers of radius 0.5 on the layer "Enemy", which does not meet itself) start at seeded random
// points in [-60, 60]² and walk straight at it at 3.5 u/s. Within 2 of the player an enemy counts an attack
// and starts again at a new random point. A range sensor of radius 27.5 on the player picks the nearest;
// every 0.3 s while it detects anything, three pooled homing shots (sphere triggers of radius 0.3) fly at
// 15 u/s at random detected enemies, deal 10 (an enemy has 30 and starts again at 0) and go back to the pool.
// Fixed step 1/60 s; 120 frames of warm-up, then 1,200 measured. Reports the time of a frame, the heap
// allocations of a frame, and the attacks, shots, kills and nearest picks, so the work can be checked.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "SteadyFrames.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 120;
constexpr int kMeasuredFrames = 1200;

constexpr float kFieldHalf = 60.0f;
constexpr float kCircleRadius = 20.0f;
constexpr float kCircleSpeed = 0.5f;  // radians per second
constexpr float kSensorRadius = 27.5f;
constexpr float kEnemyRadius = 0.5f;
constexpr float kEnemySpeed = 3.5f;
constexpr float kAttackDistance = 2.0f;
constexpr int kEnemyHp = 30;
constexpr float kShotRadius = 0.3f;
constexpr float kShotSpeed = 15.0f;
constexpr int kShotDamage = 10;
constexpr float kVolleySeconds = 0.3f;
constexpr int kShotsPerVolley = 3;
constexpr int kShotsMadeAhead = 64;

// What the crowd did; it outlives the world that writes it.
struct Tally {
    engine::Random random{2025};
    std::int64_t attacks = 0;
    std::int64_t shots = 0;
    std::int64_t kills = 0;
    std::int64_t nearestPicks = 0;

    engine::Vector3 RandomPoint() {
        return {random.Range(-kFieldHalf, kFieldHalf), 0.0f, random.Range(-kFieldHalf, kFieldHalf)};
    }
};

class CrowdEnemy final : public engine::Behaviour<CrowdEnemy> {
public:
    engine::Ref<engine::Transform> player;
    Tally* tally = nullptr;
    int hp = kEnemyHp;

    void VisitRefs(engine::RefVisitor& visit) override { visit(player); }

    void Update() override {
        const engine::Transform* goal = player.get();
        if (goal == nullptr) return;
        const engine::Vector3 here = transform().position();
        const engine::Vector3 toward = goal->position() - here;
        if (engine::Magnitude(toward) < kAttackDistance) {
            ++tally->attacks;
            StartAgain();
            return;
        }
        transform().SetPosition(here + engine::Normalized(toward) * (kEnemySpeed * engine::Time::deltaTime()));
    }

    void Hit(int damage) {
        hp -= damage;
        if (hp > 0) return;
        ++tally->kills;
        StartAgain();
    }
    // Counts the enemy's lives, so a shot aimed at an earlier life lets it be.
    std::uint32_t life() const { return life_; }

private:
    void StartAgain() {
        hp = kEnemyHp;
        ++life_;
        transform().SetPosition(tally->RandomPoint());
    }

    std::uint32_t life_ = 0;
};

class HomingShot final : public engine::Behaviour<HomingShot> {
public:
    engine::Ref<CrowdEnemy> target;
    std::uint32_t targetLife = 0;

    void VisitRefs(engine::RefVisitor& visit) override { visit(target); }

    void Update() override {
        const CrowdEnemy* aim = target.get();
        if (aim == nullptr || aim->life() != targetLife) {
            gameObject().SetActive(false);  // its target fell to another shot or started again
            return;
        }
        const engine::Vector3 here = transform().position();
        const engine::Vector3 toward = aim->transform().position() - here;
        const float step = kShotSpeed * engine::Time::deltaTime();
        transform().SetPosition(engine::Magnitude(toward) <= step ? here + toward
                                                                  : here + engine::Normalized(toward) * step);
    }

    void OnTriggerEnter(engine::Collider& other) override {
        if (!gameObject().activeSelf()) return;
        CrowdEnemy* enemy = other.GetComponent<CrowdEnemy>();
        if (enemy == nullptr) return;
        enemy->Hit(kShotDamage);
        gameObject().SetActive(false);
    }
};

class CrowdPlayer final : public engine::Behaviour<CrowdPlayer> {
public:
    engine::Ref<engine::RangeSensor> sensor;
    std::vector<engine::Ref<HomingShot>> shots;  // the pool, made ahead
    Tally* tally = nullptr;

    void VisitRefs(engine::RefVisitor& visit) override {
        visit(sensor);
        visit.Each(shots);
    }

    void Update() override {
        angle_ += kCircleSpeed * engine::Time::deltaTime();
        transform().SetPosition({kCircleRadius * std::cos(angle_), 0.0f, kCircleRadius * std::sin(angle_)});
        const engine::RangeSensor* sense = sensor.get();
        if (sense == nullptr) return;
        if (sense->GetNearest() != nullptr) ++tally->nearestPicks;
        volleyTimer_ -= engine::Time::deltaTime();
        if (volleyTimer_ > 0.0f || sense->DetectedObjects().empty()) return;
        volleyTimer_ = kVolleySeconds;
        const auto& detected = sense->DetectedObjects();
        for (int i = 0; i < kShotsPerVolley; ++i) {
            const auto& pick = detected[static_cast<std::size_t>(tally->random.Range(0, static_cast<int>(detected.size())))];
            if (const engine::GameObject* object = pick.get()) Fire(object->GetComponent<CrowdEnemy>());
        }
    }

private:
    void Fire(CrowdEnemy* enemy) {
        if (enemy == nullptr) return;
        for (const engine::Ref<HomingShot>& ref : shots) {
            HomingShot* shot = ref.get();
            if (shot == nullptr || shot->gameObject().activeSelf()) continue;
            shot->target = engine::Ref<CrowdEnemy>(*enemy);
            shot->targetLife = enemy->life();
            shot->transform().SetPosition(transform().position());
            shot->gameObject().SetActive(true);
            ++tally->shots;
            return;
        }
    }

    float angle_ = 0.0f;
    float volleyTimer_ = 0.0f;
};

class Crowd {
public:
    Crowd(int count, Tally& tally) {
        world_.clock().fixedDeltaTime = kFrame;
        const int enemyLayer = engine::LayerMask::AddLayer("Enemy");
        const int shotLayer = engine::LayerMask::AddLayer("Shot");
        engine::Physics::IgnoreLayerCollision(enemyLayer, enemyLayer);

        engine::GameObject& player = world_.CreateGameObject("Player");
        player.transform().SetPosition({kCircleRadius, 0.0f, 0.0f});
        engine::RangeSensor& sensor = player.AddComponent<engine::RangeSensor>();
        sensor.radius = kSensorRadius;
        sensor.detectedLayers = engine::LayerMask::GetMask({"Enemy"});
        CrowdPlayer& shooter = player.AddComponent<CrowdPlayer>();
        shooter.sensor = sensor;
        shooter.tally = &tally;

        for (int i = 0; i < kShotsMadeAhead; ++i) {
            engine::GameObject& shot = world_.CreateGameObject("Shot");
            shot.SetLayer(shotLayer);
            engine::SphereCollider& body = shot.AddComponent<engine::SphereCollider>();
            body.radius = kShotRadius;
            body.isTrigger = true;
            shooter.shots.emplace_back(shot.AddComponent<HomingShot>());
            shot.SetActive(false);
        }
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = world_.CreateGameObject("Enemy");
            object.SetLayer(enemyLayer);
            object.transform().SetPosition(tally.RandomPoint());
            engine::SphereCollider& body = object.AddComponent<engine::SphereCollider>();
            body.radius = kEnemyRadius;
            body.isTrigger = true;
            CrowdEnemy& enemy = object.AddComponent<CrowdEnemy>();
            enemy.player = player.transform();
            enemy.tally = &tally;
        }
    }
    ~Crowd() { world_.Quit(); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    void Frame() { world_.Frame(kFrame); }
    // What a front-end runs after each frame: buffers grown ahead of need.
    void BetweenFrames() { world_.BetweenFrames(); }

private:
    engine::World world_;
};

void BM_Crowd(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Tally tally;
    Crowd crowd(count, tally);
    for (int i = 0; i < kWarmFrames; ++i) {
        crowd.Frame();
        crowd.BetweenFrames();
    }
    const Tally before = tally;
    bench::MeasureFrames(state, [&] { crowd.Frame(); }, [&] { crowd.BetweenFrames(); });
    state.counters["attacks"] = benchmark::Counter(static_cast<double>(tally.attacks - before.attacks));
    state.counters["shots"] = benchmark::Counter(static_cast<double>(tally.shots - before.shots));
    state.counters["kills"] = benchmark::Counter(static_cast<double>(tally.kills - before.kills));
    state.counters["nearest_picks"] = benchmark::Counter(static_cast<double>(tally.nearestPicks - before.nearestPicks));
}
BENCHMARK(BM_Crowd)
    ->Arg(200)
    ->Arg(800)
    ->Arg(1600)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
