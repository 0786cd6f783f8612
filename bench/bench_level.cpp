// Headless autoplay speed in simulated seconds per wall second: Normal 1-5, and the whole set,
// every level of every mode along its hint path (the rope's step against bare Box2D is in
// bench_rope).
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench/BenchRuntime.h"
#include "src/devtools/LevelCommands.h"
#include "src/shell/GameSetup.h"
#include "tests/support/TempDir.h"

namespace {

// The rate divides the game time the autoplay reports by a clock read just before and after the
// call, so reading the output back never counts against it.
void BM_AutoplayNormal1to5(benchmark::State& state) {
    // Declared before the runtime, so the folder that holds its store is removed only after the
    // runtime is gone, on the early return too.
    test_support::TempDir dir;
    auto rt = MakeBenchRuntime(dir.str());
    if (!rt) {
        state.SkipWithError("runtime");
        return;
    }
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        // Fresh streams each pass, or an earlier pass's summary would be read and added again.
        std::ostringstream out, err;
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = LevelCommands::Autoplay(*rt, "Normal:1-5", out, err);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (rc != 0) state.SkipWithError("a level was not won");
        std::istringstream lines(out.str());
        std::string line;
        while (std::getline(lines, line)) {
            auto j = nlohmann::json::parse(line);
            // The output is one JSON value a line, and only a line with a "summary" key adds to
            // the total.
            if (j.contains("summary")) simulated += j["simulatedSeconds"].get<double>();
        }
    }
    // For example, 120 simulated seconds played in 0.5 wall seconds report 240.
    state.counters["sim_seconds_per_wall_second"] = wall > 0 ? simulated / wall : 0;
    // The runtime has to go first: UninstallGame() may only follow its end.
    rt.reset();
    UninstallGame();
}
BENCHMARK(BM_AutoplayNormal1to5)->Unit(benchmark::kMillisecond);

// Every shipped list in one go, as the CI's autoplay runs them; a mode without levels yet is
// left out.
void BM_AutoplayWholeSet(benchmark::State& state) {
    test_support::TempDir dir;
    auto rt = MakeBenchRuntime(dir.str());
    if (!rt) {
        state.SkipWithError("runtime");
        return;
    }
    double simulated = 0, wall = 0, levels = 0;
    for (auto _ : state) {
        for (const char* mode : {"Normal", "Hard", "Expert", "LargeMap"}) {
            std::ostringstream out, err;
            const auto t0 = std::chrono::steady_clock::now();
            const int rc = LevelCommands::Autoplay(*rt, mode, out, err);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::istringstream lines(out.str());
            std::string line;
            int played = 0, won = 0;
            while (std::getline(lines, line)) {
                // With exceptions off, a line that is not JSON parses to a discarded value, which
                // is no object and is skipped below.
                auto j = nlohmann::json::parse(line, nullptr, false);
                if (!j.is_object() || !j.contains("summary")) continue;
                simulated += j.value("simulatedSeconds", 0.0);
                played = j.value("levels", 0);
                won = j.value("won", 0);
            }
            levels += played;
            // A mode that reports no levels passes whatever its exit status. Otherwise both must
            // agree: 4 won of 5 played is an error even when rc is 0.
            if (played > 0 && (rc != 0 || won != played))
                state.SkipWithError("a level was not won");
        }
    }
    state.counters["sim_seconds_per_wall_second"] = wall > 0 ? simulated / wall : 0;
    // The sum runs over all passes, so it is divided back to one: 80 levels in 2 passes give 40.
    state.counters["levels"] = levels / static_cast<double>(state.iterations());
    rt.reset();
    UninstallGame();
}
BENCHMARK(BM_AutoplayWholeSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
