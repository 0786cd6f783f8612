// One frame of the level screen after a win: Normal 1 under the main canvas with its HUD and
// the result box open (dimmed level, win box, its buttons, the confetti still falling),
// building the frame's draw list and hit-testing a touch on next level. Target: <= 300 us.
#include <benchmark/benchmark.h>

#include "bench/BenchRuntime.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "src/devtools/HintDriver.h"
#include "src/devtools/LevelSession.h"
#include "src/levelplay/LevelController.h"

namespace {

/// Normal 1 won along its hint path, its result box fully in; false when it did not come.
bool OpenResultBox(engine::Runtime& rt) {
    std::string scene, error;
    if (!LevelSession::SceneNameOf("Normal:1", scene, error) ||
        !LevelSession::Open(rt, scene, "", error))
        return false;
    engine::World& world = rt.world();
    rt.StepHeadless();
    HintDriver driver(LevelSession::HintPath(world), 6.f);
    for (int i = 0; i < 60 * 20 && !LevelSession::Settled(world); ++i) {
        driver.Frame(world, rt.input(), 1.f / 60.f);
        rt.StepHeadless();
    }
    LevelController* level = LevelSession::Controller(world);
    if (!level || !level->IsLevelWon()) return false;
    for (int i = 0; i < 120; ++i) rt.StepHeadless();  // the box's delay and its pop-in
    return true;
}

void BM_LevelWithResultBoxFrame(benchmark::State& state) {
    auto rt = MakeBenchRuntime();
    if (!rt || !OpenResultBox(*rt)) {
        state.SkipWithError("the level or its result box did not come");
        return;
    }
    engine::UISystem& ui = rt->ui();
    std::string why;
    const auto next = ui.TapPoint("NextButton", why);
    if (!next) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::DrawList frame;
    for (auto _ : state) {
        rt->renderer().Build(frame);
        benchmark::DoNotOptimize(ui.Raycast(*next));
        benchmark::DoNotOptimize(frame);
    }
    double graphics = 0;
    for (const engine::Canvas* c : ui.canvases()) graphics += double(c->nodes().size());
    state.counters["ui_graphics"] = graphics;
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
    rt.reset();
    UninstallGame();
}

}  // namespace

BENCHMARK(BM_LevelWithResultBoxFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
