// One frame's draw geometry of the real scenes, as the headless runtime loads them: the
// showcase (target: <= 200 us) and a level with the thief, its arm and the room.
#include <benchmark/benchmark.h>

#include "bench/BenchRuntime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace {

void BuildFrameOf(benchmark::State& state, const char* scene) {
    auto rt = MakeBenchRuntime();
    if (!rt || !rt->world().scenes().LoadSceneNow(scene)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) rt->StepHeadless();  // things in motion, text cached
    engine::DrawList frame;
    for (auto _ : state) {
        rt->renderer().Build(frame);
        benchmark::DoNotOptimize(frame);
    }
    rt.reset();
    UninstallGame();
}

void BM_BuildShowcaseSceneFrame(benchmark::State& state) {
    BuildFrameOf(state, "Showcase");
}
void BM_BuildLevelFrame(benchmark::State& state) {
    BuildFrameOf(state, "Normal_04");
}

}  // namespace

BENCHMARK(BM_BuildShowcaseSceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
