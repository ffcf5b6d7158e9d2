// Cost of one save and one load of a progress-sized record (55 fields) in the on-disk store.
#include <benchmark/benchmark.h>

#include "../tests/platform/SampleRecord.hpp"
#include "../tests/platform/TempDir.hpp"
#include "platform/SaveStore.hpp"

namespace {

using platform_test::SampleRecord;

void BM_SaveRecord(benchmark::State& state) {
    platform_test::TempDir dir;
    platform::SaveStore store(dir.path());
    // Two records taken in turn, so every save really changes the stored text.
    SampleRecord records[2];
    records[0].Fill(1234);
    records[1].Fill(98765);
    int next = 0;
    for (auto _ : state) {
        const bool saved = store.Save("data", records[next]);
        benchmark::DoNotOptimize(saved);
        next ^= 1;
    }
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& state) {
    platform_test::TempDir dir;
    platform::SaveStore store(dir.path());
    SampleRecord stored;
    stored.Fill(1234);
    store.Save("data", stored);
    SampleRecord loaded;
    for (auto _ : state) {
        const bool found = store.Load("data", loaded).found;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LoadRecord);

}  // namespace

BENCHMARK_MAIN();
