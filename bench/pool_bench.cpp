// Cost of handing out pool members on a warm pool, and the heap allocations per spawn (the target is 0):
// members are switched on where they are asked for and go back by switching themselves off.

#include <benchmark/benchmark.h>

#include "alloc/AllocationCounter.hpp"
#include "engine/core/World.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/ObjectPooler.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPuffSeconds = 0.1f;  // six frames

// A pooler with one tag whose template switches itself off on a real-time timer, as the game's do.
class PoolBench {
public:
    PoolBench() {
        world_.BeginLoad();
        engine::GameObject& holder = world_.CreateGameObject("ObjectPooler");
        pooler_ = &holder.AddComponent<ObjectPooler>();
        world_.CreateGameObject("Keeper", &holder.transform());
        engine::GameObject& puff = world_.CreatePrefab("Dust");
        puff.AddComponent<DisableTimer>().timer = kPuffSeconds;
        pooler_->pools.push_back({"Dust", puff, 0});
        world_.EndLoad();
        world_.Frame(kFrame);
    }

    engine::World& world() { return world_; }
    ObjectPooler& pooler() { return *pooler_; }
    // The member handed out last sits at the tail of the queue.
    engine::GameObject* Newest() const {
        const ObjectPooler::Queue& queue = pooler_->poolDictionary.find("Dust")->second;
        return queue.Member(queue.size() - 1);
    }

private:
    engine::World world_;
    ObjectPooler* pooler_ = nullptr;
};

engine::Vector3 PointFor(std::int64_t step) {
    return {static_cast<float>(step % 50), 0.0f, static_cast<float>(step % 37)};
}

void Report(benchmark::State& state, std::int64_t spawns, std::int64_t allocations, int members) {
    state.SetItemsProcessed(spawns);
    state.counters["allocs_per_spawn"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(spawns > 0 ? spawns : 1));
    state.counters["members"] = members;
    if (allocations != 0) state.SkipWithError("steady pool spawns allocated");
}

// One spawn a frame; each member switches itself off six frames later, so a handful of members rotate.
void BM_SpawnSelfSwitchOffCycle(benchmark::State& state) {
    PoolBench bench;
    std::int64_t step = 0;
    // Warm: the pool has grown to its steady size and every pool and list has its capacity.
    for (; step < 240; ++step) {
        bench.pooler().SpawnFromPool("Dust", PointFor(step));
        bench.world().Frame(kFrame);
    }
    std::int64_t allocations = 0;
    std::int64_t spawns = 0;
    for (auto _ : state) {
        const AllocationCounter counter;
        bench.pooler().SpawnFromPool("Dust", PointFor(step++));
        bench.world().Frame(kFrame);
        allocations += counter.count();
        ++spawns;
    }
    Report(state, spawns, allocations, bench.pooler().MemberCount("Dust"));
}
BENCHMARK(BM_SpawnSelfSwitchOffCycle)->Unit(benchmark::kMicrosecond);

// The spawn itself without the frame around it: `range(0)` spawns a frame, each member switched off by
// hand at once (what its timer does), so the one free head is handed out every time.
void BM_SpawnFromPool(benchmark::State& state) {
    const auto perFrame = static_cast<int>(state.range(0));
    PoolBench bench;
    std::int64_t step = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < perFrame; ++i) {
            bench.pooler().SpawnFromPool("Dust", PointFor(step++));
            bench.Newest()->SetActive(false);
        }
        bench.world().Frame(kFrame);
    }
    std::int64_t allocations = 0;
    std::int64_t spawns = 0;
    for (auto _ : state) {
        const AllocationCounter counter;
        for (int i = 0; i < perFrame; ++i) {
            bench.pooler().SpawnFromPool("Dust", PointFor(step++));
            bench.Newest()->SetActive(false);
        }
        allocations += counter.count();
        spawns += perFrame;
        // The killed timers go back to the tween pool in the frame's tween phase.
        state.PauseTiming();
        bench.world().Frame(kFrame);
        state.ResumeTiming();
    }
    Report(state, spawns, allocations, bench.pooler().MemberCount("Dust"));
}
BENCHMARK(BM_SpawnFromPool)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
