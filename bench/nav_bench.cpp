// Navigation cost under a growing crowd: every agent chases the one target with avoidance on.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// The target walks a circle a little slower than the agents run, so the crowd keeps flowing.
void MoveTarget(engine::Transform& target, std::int64_t frame) {
    const float angle = static_cast<float>(frame) * 0.004f;
    target.SetPosition(Vector3(std::cos(angle) * 6.0f, 0.0f, std::sin(angle) * 6.0f));
}

void BM_ChaseOneTarget(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    engine::GameObject& target = world.CreateGameObject("target");
    // A square block around the target, a little looser than touching.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = world.CreateGameObject("agent");
        const float x = (static_cast<float>(i % side) - 0.5f * static_cast<float>(side)) * 1.3f;
        const float z = (static_cast<float>(i / side) - 0.5f * static_cast<float>(side)) * 1.3f;
        object.transform().SetPosition(Vector3(x, 0.0f, z));
        engine::PathAgent& agent = object.AddComponent<engine::PathAgent>();
        agent.maxSpeed = 3.0f + 0.5f * static_cast<float>(i % 3);
        agent.endReachedDistance = 1.0f;
        object.AddComponent<engine::AvoidanceAgent>().radius = 0.5f;
        object.AddComponent<engine::DestinationSetter>().target = &target.transform();
    }
    for (int frame = 0; frame < 300; ++frame) {
        MoveTarget(target.transform(), world.clock().frameCount);
        world.Frame(kFrame);
    }

    for (auto _ : state) {
        MoveTarget(target.transform(), world.clock().frameCount);
        world.Frame(kFrame);
    }
    state.counters["agents"] = count;
    state.counters["per_agent_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ChaseOneTarget)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
