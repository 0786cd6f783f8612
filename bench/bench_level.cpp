// Level play costs: one physics step of a real level with the rope wrapped 24 times (rope,
// hand, pointer, contact checks and Box2D together), and headless autoplay speed in
// simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench/BenchRuntime.h"
#include "src/devtools/LevelCommands.h"
#include "src/devtools/LevelSession.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/shell/GameSetup.h"
#include "tests/support/TempDir.h"

namespace {

void BM_PhysicsStepRopeWrapped24(benchmark::State& state) {
    test_support::TempDir dir;
    auto rt = MakeBenchRuntime(dir.str());
    std::string error;
    if (!rt || !LevelSession::Open(*rt, "Normal_04", "", error)) {
        state.SkipWithError(("cannot open Normal_04: " + error).c_str());
        return;
    }
    // The hand above the shelf; 24 wrap points along the shelf's underside, so the line from
    // the last one to the hand stays blocked and every step keeps the full arm.
    const engine::Vec2 hand{3.f, 7.3f};
    HandControl::Instance->gameObject().SetPosition(hand);
    J_TestPointer::Instance->gameObject().SetPosition(hand);
    J_TestPointer::Instance->targetPosition = engine::Vec3{hand, 0.f};
    std::vector<engine::Vec2> wraps;
    for (int i = 0; i < 24; ++i) wraps.push_back({5.4f - i * (6.7f / 23.f), 4.05f});
    RopeManager& rope = *RopeManager::Instance;
    rt->world().Tick(0.02f);
    for (auto _ : state) {
        rope.warpPoint = wraps;
        rt->world().Tick(0.02f);  // exactly one physics step
    }
    state.counters["wraps_after"] = static_cast<double>(rope.warpPoint.size());
    rt.reset();
    UninstallGame();
}
BENCHMARK(BM_PhysicsStepRopeWrapped24)->Unit(benchmark::kMicrosecond);

void BM_AutoplayNormal1to5(benchmark::State& state) {
    test_support::TempDir dir;
    auto rt = MakeBenchRuntime(dir.str());
    if (!rt) {
        state.SkipWithError("runtime");
        return;
    }
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = LevelCommands::Autoplay(*rt, "Normal:1-5", out, err);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (rc != 0) state.SkipWithError("a level was not won");
        std::istringstream lines(out.str());
        std::string line;
        while (std::getline(lines, line)) {
            auto j = nlohmann::json::parse(line);
            if (j.contains("summary")) simulated += j["simulatedSeconds"].get<double>();
        }
    }
    state.counters["sim_seconds_per_wall_second"] = wall > 0 ? simulated / wall : 0;
    rt.reset();
    UninstallGame();
}
BENCHMARK(BM_AutoplayNormal1to5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
