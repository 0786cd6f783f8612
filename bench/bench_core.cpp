// Engine core costs per frame: updating live tweens and resuming suspended routines.
// Targets: at most 100 ns per tween update and per routine resume (median).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kCount = 10000;

/// Time per item in the report (shown as ns).
benchmark::Counter PerItem(benchmark::State& state, int items) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * items,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 10,000 tweens that never end, a mix of what the game runs: moves, scales, colour fades
// through a setter, punches, and sequences of two moves.
void BM_UpdateLiveTweens(benchmark::State& state) {
    World world;
    std::vector<Color> colors(kCount);
    for (int i = 0; i < kCount; ++i) {
        Object& o = world.CreateObject("t");
        const float f = static_cast<float>(i % 97) / 97.f;
        switch (i % 5) {
            case 0:
                Tweens::Move(o, Vec2{5.f, f}, 1.f + f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Scale(o, 2.f, 0.7f + f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2: {
                Color* c = &colors[i];
                Tweens::To(
                    o, [c] { return *c; }, [c](Color v) { *c = v; }, Color{1.f, 0.f, 0.f, 0.5f},
                    0.5f + f)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            }
            case 3:
                Tweens::PunchScale(o, Vec2{0.1f, 0.1f}, 2.f, 2, 0.8f).SetLoops(-1);
                break;
            default: {
                Sequence s = Tweens::NewSequence(world);
                s.Append(Tweens::Move(o, Vec2{f, 3.f}, 0.5f))
                    .AppendInterval(0.1f)
                    .Append(Tweens::Move(o, Vec2{0.f, 0.f}, 0.5f))
                    .SetLoops(-1);
                break;
            }
        }
    }
    TweenManager& tweens = world.tweens();
    tweens.Update(0.f, 0.f);  // everything started
    for (auto _ : state) tweens.Update(1.f / 60.f, 1.f / 60.f);
    if (tweens.Count() != kCount) state.SkipWithError("tweens ended during the run");
    state.counters["per_tween"] = PerItem(state, kCount);
}
BENCHMARK(BM_UpdateLiveTweens)->Unit(benchmark::kMicrosecond);

class Host : public Component {
    ZORVIK_COMPONENT(Host)
};

Routine EveryFrame(int& resumes) {
    for (;;) {
        co_await NextFrame{};
        ++resumes;
    }
}

Routine ShortWaits(int& resumes) {
    for (;;) {
        co_await Wait{0.001f};
        ++resumes;
    }
}

// 10,000 routines suspended on a next-frame wait (arg 0) or a short game-time wait (arg 1),
// all resumed by each world frame.
void BM_ResumeRoutines(benchmark::State& state) {
    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
    int resumes = 0;
    for (int i = 0; i < kCount; ++i)
        host.StartRoutine(state.range(0) == 0 ? EveryFrame(resumes) : ShortWaits(resumes));
    world.Tick(0.02f);
    resumes = 0;
    for (auto _ : state) world.Tick(0.02f);
    if (resumes != static_cast<int>(state.iterations()) * kCount)
        state.SkipWithError("not every routine resumed once a frame");
    state.counters["per_resume"] = PerItem(state, kCount);
}
BENCHMARK(BM_ResumeRoutines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
