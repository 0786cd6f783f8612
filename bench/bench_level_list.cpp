// The level list of "Main" with 60 Normal cards (the catalogue's Normal list replaced, the
// scenes shipped ones): opening it (the cards built, laid out, one frame run and drawn) and
// one frame of scrolling it under the finger (the frame run and drawn). Targets: <= 5 ms to
// open, <= 300 us a scroll frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/BenchRuntime.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "src/levels/PrepareLevels.h"
#include "src/ui/levelselect/UILevelList.h"

namespace {

constexpr int kCards = 60;

/// A resources folder whose Normal list names kCards shipped scenes; removed at the end.
class SixtyLevels {
  public:
    SixtyLevels() {
        nlohmann::json names = nlohmann::json::array();
        for (int i = 0; i < kCards; ++i) names.push_back("Normal_0" + std::to_string(i % 5 + 1));
        const auto dir = root_ / "resources" / "LevelSetting";
        std::filesystem::create_directories(dir);
        for (const char* letter : {"N", "H", "E", "L"})
            std::ofstream(dir / (std::string(letter) + "_LevelSceneSetting.json"))
                << nlohmann::json{
                       {"sceneName", letter[0] == 'N' ? names : nlohmann::json::array()}};
        resources_ = std::make_unique<engine::Resources>(root_.string());
    }
    /// The catalogue reads the lists (after the game was installed, which reads the shipped).
    void Use() { PrepareLevels::Instance().Load(resources_.get()); }
    ~SixtyLevels() { std::filesystem::remove_all(root_); }

  private:
    std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                  ("zorvik_bench_list_" + std::to_string(::getpid()));
    std::unique_ptr<engine::Resources> resources_;
};

/// The runtime on "Main" with the 60-card list open and settled; null when it does not load.
std::unique_ptr<engine::Runtime> OpenMain(SixtyLevels& lists) {
    auto rt = MakeBenchRuntime();
    if (rt) lists.Use();
    if (!rt || !rt->world().scenes().LoadSceneNow("Main") || !UILevelList::Instance) return nullptr;
    for (int i = 0; i < 90; ++i) rt->StepHeadless();  // scrolled, text cached
    return rt;
}

void BM_OpenNormalList60(benchmark::State& state) {
    SixtyLevels lists;
    auto rt = OpenMain(lists);
    if (!rt || UILevelList::Instance->cards.size() != kCards) {
        state.SkipWithError("Main or its 60-card list did not open");
        return;
    }
    engine::DrawList frame;
    for (auto _ : state) {
        UILevelList::Instance->Init(GameMode::Normal);
        rt->StepHeadless();  // the layout, the frame (the last list's objects go at its end)
        rt->renderer().Build(frame);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["cards"] = static_cast<double>(UILevelList::Instance->cards.size());
    state.counters["objects"] = static_cast<double>(rt->world().objects().size());
    rt.reset();
    UninstallGame();
}

void BM_ScrollNormalList60(benchmark::State& state) {
    SixtyLevels lists;
    auto rt = OpenMain(lists);
    if (!rt || UILevelList::Instance->cards.size() != kCards) {
        state.SkipWithError("Main or its 60-card list did not open");
        return;
    }
    auto* view = rt->world().FindByName("ListView")->GetComponent<engine::RectTransform>();
    const engine::Vec2 centre = view->LocalToScreen(view->rect().center());
    rt->input().Inject({engine::PointerType::Down, centre});
    rt->StepHeadless();
    engine::DrawList frame;
    int i = 0;
    for (auto _ : state) {
        // The finger up and down the list by 40 px a frame, past the drag threshold.
        const float dy = 40.f * static_cast<float>((i++ / 8) % 2 == 0 ? i % 8 : 8 - i % 8);
        rt->input().Inject({engine::PointerType::Move, centre + engine::Vec2{0.f, dy}});
        rt->StepHeadless();
        rt->renderer().Build(frame);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
    state.counters["objects"] = static_cast<double>(rt->world().objects().size());
    rt.reset();
    UninstallGame();
}

}  // namespace

BENCHMARK(BM_OpenNormalList60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollNormalList60)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
