// One write to the preference store on a real file: every write is its own committed
// transaction, so this is the cost each saved value pays. Target: median <= 50 us.
// The tail matters as much as the median: a write that stalls for milliseconds drops a frame.
// Target: p99 <= 100 us and max <= 1 ms over 5000 writes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

// A store file in a fresh folder under /tmp, removed afterwards.
class BenchStore {
  private:
    // First member: the folder outlives the store in it.
    test_support::TempDir dir_;

  public:
    std::unique_ptr<engine::PreferenceStore> store =
        engine::PreferenceStore::Open(dir_ / engine::PreferenceStore::kDefaultFileName);
};

void BM_StoreWriteInt(benchmark::State& state) {
    BenchStore b;
    std::int32_t i = 0;
    for (auto _ : state) b.store->SetInt("Level_Progress", ++i);
    if (b.store->GetInt("Level_Progress", -1) != i) state.SkipWithError("write lost");
}

void BM_StoreWriteString(benchmark::State& state) {
    BenchStore b;
    std::string text = R"({"mode":"Hard","level":12,"attempt":3,"time":41.5})";
    int i = 0;
    for (auto _ : state) {
        text.back() = static_cast<char>('0' + (++i % 10));
        b.store->SetString("LevelEnd_Current", text);
    }
    if (b.store->GetString("LevelEnd_Current") != text) state.SkipWithError("write lost");
}

// A long entry: both halves in one transaction.
void BM_StoreWriteLong(benchmark::State& state) {
    BenchStore b;
    std::int64_t t = 638'700'000'000'000'000LL;
    for (auto _ : state) b.store->SetLong("InAppReviewLastRequestTicks", ++t);
}

// A write followed by the flush that makes it durable on disk at once.
void BM_StoreWriteAndFlush(benchmark::State& state) {
    BenchStore b;
    std::int32_t i = 0;
    for (auto _ : state) {
        b.store->SetInt("NotificationPermissionAskCount", ++i);
        if (!b.store->Flush()) state.SkipWithError("flush failed");
    }
}

// Per-write latency over runs of 5000 writes, as a game saving often would see it: the slowest
// writes (p99, max) are where the store would cost a frame.
void BM_StoreWriteLatencyTail(benchmark::State& state) {
    constexpr int kWrites = 5000;
    std::vector<double> micros;
    micros.reserve(kWrites);
    for (auto _ : state) {
        BenchStore b;
        micros.clear();
        for (std::int32_t i = 0; i < kWrites; ++i) {
            auto start = std::chrono::steady_clock::now();
            b.store->SetInt("Level_Progress", i);
            auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        if (b.store->GetInt("Level_Progress", -1) != kWrites - 1) state.SkipWithError("write lost");
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
}

void BM_StoreReadInt(benchmark::State& state) {
    BenchStore b;
    b.store->SetInt("Coin", 500);
    for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("Coin", 0));
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_StoreWriteInt)->Apply(Configure);
BENCHMARK(BM_StoreWriteString)->Apply(Configure);
BENCHMARK(BM_StoreWriteLong)->Apply(Configure);
BENCHMARK(BM_StoreWriteAndFlush)->Apply(Configure);
BENCHMARK(BM_StoreReadInt)->Apply(Configure);
BENCHMARK(BM_StoreWriteLatencyTail)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
