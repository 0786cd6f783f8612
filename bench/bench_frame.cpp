// The CPU of one frame of play, headless, as a window would spend it besides drawing pixels:
// the frame's update (pointer, fixed steps with the rope, Update, tweens, routines) and its
// draw list, on Normal 3 with the arm wrapped round the table, the finger circling a little.
// Target: <= 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/BenchRuntime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "src/common/ports/IGameScreen.h"
#include "src/devtools/LevelSession.h"
#include "src/levelplay/rope/RopeManager.h"

namespace {

using engine::Vec2;

void BM_LevelFrameWithTheArmWrapped(benchmark::State& state) {
    auto rt = MakeBenchRuntime();
    std::string error;
    if (!rt || !LevelSession::Open(*rt, "Normal_03", "", error)) {
        state.SkipWithError("the level did not open");
        return;
    }
    engine::Input& input = rt->input();
    auto screenOf = [&rt](Vec2 p) {
        const engine::Camera* cam = engine::Camera::main(rt->world());
        return cam ? cam->WorldToScreenPoint(p) : p;
    };
    // Along the hint path, round the table's corner, to a hold short of the loot.
    const Vec2 path[] = {{0.f, -8.f}, {2.5f, -4.f}, {4.85f, -1.f}, {4.85f, 3.3f}, {2.6f, 4.9f}};
    input.Inject({engine::PointerType::Down, screenOf(path[0])});
    rt->StepHeadless();
    for (std::size_t i = 1; i < std::size(path); ++i)
        for (int k = 1; k <= 30; ++k) {
            const Vec2 at = path[i - 1] + (path[i] - path[i - 1]) * (k / 30.f);
            input.Inject({engine::PointerType::Move, screenOf(at)});
            rt->StepHeadless();
        }
    for (int i = 0; i < 60; ++i) rt->StepHeadless();
    const RopeManager* rope = RopeManager::Instance;
    if (!rope || rope->warpPoint.empty()) {
        state.SkipWithError("the arm did not wrap");
        return;
    }
    engine::DrawList frame;
    int n = 0;
    for (auto _ : state) {
        const float a = 0.1f * static_cast<float>(n++);
        input.Inject({engine::PointerType::Move,
                      screenOf(path[std::size(path) - 1] + Vec2{std::cos(a), std::sin(a)} * 0.2f)});
        rt->StepHeadless();
        rt->renderer().Build(frame);
        benchmark::DoNotOptimize(frame);
    }
    // Still playing with the arm wrapped: every frame measured was one of play.
    if (rt->world().ports().Get<IGameScreen>().SceneState() != GameSceneState::OnGameplay ||
        rope->warpPoint.empty())
        state.SkipWithError("the level ended or the arm unwrapped while measured");
    state.counters["wrap_points"] = static_cast<double>(rope->warpPoint.size());
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
    rt.reset();
    UninstallGame();
}

}  // namespace

BENCHMARK(BM_LevelFrameWithTheArmWrapped)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
