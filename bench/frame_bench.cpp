// Frame cost of a world whose objects each update, run a routine and play a tween, with the number of
// heap allocations per steady frame (the target is 0).

#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "alloc/AllocationCounter.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A busy object: turns every frame, pulses from a routine, bobs on an endless tween and now and then
// asks for a short delayed call, so pooled tweens are taken and given back in steady play.
class Bobber : public engine::Behaviour<Bobber> {
public:
    explicit Bobber(int seed) : seed_(seed) {}

    void Start() override {
        StartRoutine(Pulse());
        engine::Tween::MoveY(transform(), 1.0f, 0.5f + 0.001f * static_cast<float>(seed_ % 100))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }

    void Update() override {
        heading_ += 90.0f * engine::Time::deltaTime();
        ++frames_;
        if ((frames_ + seed_) % 30 == 0) {
            engine::Tween::DelayedCall(0.2f, [self = engine::Ref<Bobber>(this)] {
                if (self) ++self->calls_;
            });
        }
    }

private:
    engine::Routine Pulse() {
        for (;;) {
            ++pulses_;
            co_await engine::WaitSeconds{0.1f};
            co_await engine::NextFrame{};
        }
    }

    int seed_;
    int frames_ = 0;
    int pulses_ = 0;
    int calls_ = 0;
    float heading_ = 0.0f;
};

// Runs the measured frames and reports how many heap allocations a steady frame makes on average.
void MeasureFrames(benchmark::State& state, engine::World& world) {
    std::size_t allocations = 0;
    for (auto _ : state) {
        const AllocationCounter counter;
        world.Frame(kFrame);
        allocations += static_cast<std::size_t>(counter.count());
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_FrameBusyObjects(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i)
        world.CreateGameObject("bobber").AddComponent<Bobber>(i);
    // Two seconds of play: every object started, pools and lists at their steady size.
    for (int i = 0; i < 120; ++i)
        world.Frame(kFrame);

    MeasureFrames(state, world);
    state.counters["tweens"] = engine::Tween::ActiveCount();
}
BENCHMARK(BM_FrameBusyObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tween phase alone: endless moves on plain objects that have no components of their own.
void BM_TweenAdvance(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world;
    engine::Tween::SetCapacity(count, 0);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = world.CreateGameObject("mover");
        engine::Tween::Move(object.transform(), engine::Vector3(1.0f, 2.0f, 3.0f), 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i)
        world.Frame(kFrame);

    MeasureFrames(state, world);
}
BENCHMARK(BM_TweenAdvance)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
