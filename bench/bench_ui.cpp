// One frame of a UI screen: laying it out, building its draw geometry and hit-testing a
// touch, for the sample settings panel (61 elements: texts, buttons, toggles, a slider and a
// scroll view of nine cards) alone and over a level (Normal_04) drawn under it. Target for
// the frame over the level: <= 300 us.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/BenchRuntime.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

using nlohmann::json;

/// The sample panel under a new canvas; false when it does not build.
bool OpenPanel(engine::Runtime& rt) {
    std::ifstream in(ZORVIK_SOURCE_DIR "/tests/unit/engine/ui/data/ui/sample_panel.json");
    const json panel = json::parse(in, nullptr, false);
    if (panel.is_discarded()) return false;
    const json canvas = {{"name", "Canvas"},
                         {"components", json::array({{{"type", "Canvas"}}})},
                         {"children", json::array({panel})}};
    return rt.loader().Build(rt.world(), json{{"objects", json::array({canvas})}}, "sample").ok();
}

void PanelFrame(benchmark::State& state, const char* level) {
    auto rt = MakeBenchRuntime();
    if (!rt || (level && !rt->world().scenes().LoadSceneNow(level)) || !OpenPanel(*rt)) {
        state.SkipWithError("the level or the panel did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) rt->StepHeadless();  // things in motion, text cached
    engine::UISystem& ui = rt->ui();
    ui.Layout();
    // A touch on a reward card in the scroll view: deep in the panel, under the mask.
    auto* card = rt->world().FindByName("Item5")->GetComponent<engine::RectTransform>();
    const engine::Vec2 touch = card->LocalToScreen(card->rect().center());
    engine::DrawList frame;
    for (auto _ : state) {
        rt->renderer().Build(frame);
        benchmark::DoNotOptimize(ui.Raycast(touch));
        benchmark::DoNotOptimize(frame);
    }
    state.counters["ui_graphics"] = static_cast<double>(ui.canvases().front()->nodes().size());
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
    rt.reset();
    UninstallGame();
}

void BM_UIPanelFrame(benchmark::State& state) {
    PanelFrame(state, nullptr);
}
void BM_UIPanelOverLevelFrame(benchmark::State& state) {
    PanelFrame(state, "Normal_04");
}

}  // namespace

BENCHMARK(BM_UIPanelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIPanelOverLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
