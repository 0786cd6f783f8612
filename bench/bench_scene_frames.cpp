// One frame's draw geometry of the real scenes, as the headless runtime loads them: the
// showcase (target: <= 200 us) and a level with the thief, its arm and the room.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "src/common/JDebug.h"
#include "src/shell/GameSetup.h"

namespace {

void BuildFrameOf(benchmark::State& state, const char* scene) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetConsole(false);
    JDebug::SetDisableJDebug(true);
    engine::RuntimeOptions o;
    o.headless = true;
    o.assetsRoot = ZORVIK_SOURCE_DIR "/assets";
    {
        engine::Runtime rt(o);
        std::string err;
        if (!rt.Init(err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        InstallGame(rt);
        if (!rt.world().scenes().LoadSceneNow(scene)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        for (int i = 0; i < 30; ++i) rt.StepHeadless();  // things in motion, text cached
        engine::DrawList frame;
        for (auto _ : state) {
            rt.renderer().Build(frame);
            benchmark::DoNotOptimize(frame);
        }
    }
    UninstallGame();
}

void BM_BuildShowcaseSceneFrame(benchmark::State& state) { BuildFrameOf(state, "Showcase"); }
void BM_BuildLevelFrame(benchmark::State& state) { BuildFrameOf(state, "Normal_04"); }

}  // namespace

BENCHMARK(BM_BuildShowcaseSceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
