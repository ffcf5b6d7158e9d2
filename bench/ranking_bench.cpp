// A read of the ranking table brings back the whole table: the cost of reading 100,000 members and
// finding the player's place among them, in time and in memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.hpp"
#include "platform/RankingTable.hpp"

namespace {

// The table as the service answers it: distinct five-hex-digit ids, records of fever combos.
std::string TableBody(int rows, std::string& playerId) {
    std::mt19937 random(20260101u);
    std::uniform_int_distribution<int> record(0, 400);
    std::string body = "{";
    char member[32];
    for (int i = 0; i < rows; ++i) {
        // Spread over the id space so neighbours in the body are not neighbours in value.
        const unsigned id = (static_cast<unsigned>(i) * 10007u) % 0x100000u;
        const int length = std::snprintf(member, sizeof member, "%s\"%05x\":%d", i == 0 ? "" : ",", id, record(random));
        body.append(member, static_cast<std::size_t>(length));
        if (i == rows / 2) playerId.assign(member + (i == 0 ? 1 : 2), 5);
    }
    body += '}';
    return body;
}

long PeakResidentKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ParseRankingTable(benchmark::State& state) {
    std::string player;
    const std::string body = TableBody(static_cast<int>(state.range(0)), player);
    std::size_t rowBytes = 0;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const AllocationCounter counter;
        std::vector<platform::RankingRow> rows;
        const platform::RankingBody kind = platform::ParseRankingTable(body, rows);
        benchmark::DoNotOptimize(kind);
        rowBytes = rows.capacity() * sizeof(platform::RankingRow);
        allocations = counter.count();
    }
    state.counters["body_bytes"] = static_cast<double>(body.size());
    state.counters["row_bytes"] = static_cast<double>(rowBytes);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["peak_rss_kib"] = static_cast<double>(PeakResidentKib());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_ParseRankingTable)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindRankingPlace(benchmark::State& state) {
    std::string player;
    const std::string body = TableBody(static_cast<int>(state.range(0)), player);
    std::vector<platform::RankingRow> rows;
    platform::ParseRankingTable(body, rows);
    for (auto _ : state) {
        const auto place = platform::FindRankingPlace(rows, player);
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_FindRankingPlace)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What one read does with its answer, from the body to the place.
void BM_RankingRead(benchmark::State& state) {
    std::string player;
    const std::string body = TableBody(static_cast<int>(state.range(0)), player);
    for (auto _ : state) {
        std::vector<platform::RankingRow> rows;
        platform::ParseRankingTable(body, rows);
        const auto place = platform::FindRankingPlace(rows, player);
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_RankingRead)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
