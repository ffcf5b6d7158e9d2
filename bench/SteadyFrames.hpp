#pragma once

// The measured loop every frame benchmark shares: one frame per iteration, with the heap allocations of
// those frames counted and reported per frame ("allocs_per_frame"; the target is 0).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

#include "alloc/AllocationCounter.hpp"

namespace bench {

// Runs `frame`, then the work a front-end runs after each frame (`between`), once per iteration; the time
// counts both, the allocations are counted apart ("allocs_between_frames"). Returns the number of frames run.
template <typename Frame, typename Between>
std::int64_t MeasureFrames(benchmark::State& state, Frame&& frame, Between&& between) {
    std::int64_t allocations = 0;
    std::int64_t betweenAllocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const AllocationCounter inFrame;
        frame();
        allocations += inFrame.count();
        const AllocationCounter afterFrame;
        between();
        betweenAllocations += afterFrame.count();
        ++frames;
    }
    const double counted = static_cast<double>(frames > 0 ? frames : 1);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / counted);
    state.counters["allocs_between_frames"] = benchmark::Counter(static_cast<double>(betweenAllocations) / counted);
    return frames;
}

// Runs `frame` once per iteration; returns the number of frames run.
template <typename Frame>
std::int64_t MeasureFrames(benchmark::State& state, Frame&& frame) {
    return MeasureFrames(state, std::forward<Frame>(frame), [] {});
}

}  // namespace bench
