// Physics step and sensor refresh under growing load. The field and the number of sensors grow with the
// collider count so the density stays the same: per-collider cost should then stay flat from 200 to
// 1,600 colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "alloc/AllocationCounter.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace {

using namespace engine;

constexpr float kDensity = 0.25f;  // colliders per square metre of field
constexpr int kCollidersPerSensor = 50;
constexpr int kPeriodFrames = 300;  // each collider circles once in 6 s

class EnterCounter : public Behaviour<EnterCounter> {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    long long enters = 0;
};

// Colliders of every kind wandering on circles over a square field, a fifth of them triggers.
struct Field {
    explicit Field(int count) : side(std::sqrt(static_cast<float>(count) / kDensity)) {
        Random random(42);
        for (int i = 0; i < count; ++i) {
            GameObject& object = world.CreateGameObject("c");
            Collider* collider = nullptr;
            switch (i % 3) {
                case 0:
                    collider = &object.AddComponent<SphereCollider>();
                    break;
                case 1:
                    collider = &object.AddComponent<BoxCollider>();
                    break;
                default:
                    collider = &object.AddComponent<CapsuleCollider>();
                    break;
            }
            collider->isTrigger = i % 5 == 0;
            if (collider->isTrigger) object.AddComponent<EnterCounter>();
            movers.push_back(&object.transform());
            anchors.emplace_back(random.Range(0.0f, side), 0.0f, random.Range(0.0f, side));
            phases.push_back(random.Range(0.0f, 6.28f));
        }
        for (int i = 0; i < count / kCollidersPerSensor; ++i) {
            GameObject& object = world.CreateGameObject("sensor");
            object.transform().SetPosition(Vector3(random.Range(0.0f, side), 0.0f, random.Range(0.0f, side)));
            object.AddComponent<RangeSensor>().radius = 8.0f;
        }
        Move();
    }

    // Exactly periodic, so once a whole period has run every buffer has met its largest load.
    void Move() {
        frame = (frame + 1) % kPeriodFrames;
        const float turn = 6.2831853f * static_cast<float>(frame) / kPeriodFrames;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float angle = phases[i] + turn;
            movers[i]->SetPosition(anchors[i] + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 2.0f);
        }
    }

    World world;
    float side;
    int frame = 0;
    std::vector<Transform*> movers;
    std::vector<Vector3> anchors;
    std::vector<float> phases;
};

void PerCollider(benchmark::State& state, int count) {
    state.counters["per_collider"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame with one physics step: move every collider, find trigger contacts, refresh the sensors.
void BM_PhysicsStepAndSensors(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Field field(count);
    for (int warm = 0; warm < kPeriodFrames; ++warm) {
        field.Move();
        field.world.Frame(0.02f);
    }
    std::int64_t allocations = 0;
    for (auto _ : state) {
        field.Move();
        const AllocationCounter counter;
        field.world.Frame(0.02f);
        allocations += counter.count();
    }
    PerCollider(state, count);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["contacts"] = field.world.System<PhysicsWorld>().contactCount();
}
BENCHMARK(BM_PhysicsStepAndSensors)->Arg(200)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

// Ground probes (short and straight down) and long level rays across the field.
void BM_Raycasts(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Field field(count);
    field.world.Frame(0.02f);
    Random random(3);
    std::vector<Vector3> origins;
    for (int i = 0; i < 256; ++i)
        origins.emplace_back(random.Range(0.0f, field.side), 0.5f, random.Range(0.0f, field.side));
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const Vector3 origin = origins[next++ % origins.size()];
        hits += Physics::Raycast(origin, Vector3(0, -1, 0), 2.0f).has_value();
        hits += Physics::Raycast(origin, Vector3(1, 0, 0.3f), 20.0f).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays_per_iteration"] = 2;
}
BENCHMARK(BM_Raycasts)->Arg(200)->Arg(800)->Arg(1600);

}  // namespace

BENCHMARK_MAIN();
