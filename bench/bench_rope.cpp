// The rope's share of a level step, measured against bare Box2D in the same run: the level's
// own Box2D world is copied body by body into a plain b2World, and chunks of level steps and
// bare steps alternate so both see the same machine. Heap allocations are counted with a
// replaced operator new (Box2D allocates with malloc, in pools, and is not counted).
// BM_RopeStep/wraps:0 is the straight arm, wraps:24 the arm wound round a pillar with 24 wrap
// points; the others, from 0 to 48, show how the cost grows with the wrap count (us_per_wrap:
// the step's cost over the straight arm's, per wrap point). BM_LevelStep takes any level: it plays
// the level's hint path for a while and holds the finger there, so its movers, blinking lasers,
// fish and watchers go on round the arm as it lies wrapped at that point
// (ZORVIK_BENCH_LEVEL=Scene:seconds measures another level and moment).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchRuntime.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "src/common/ports/IGameScreen.h"
#include "src/devtools/HintDriver.h"
#include "src/devtools/LevelSession.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/TimeTrigger.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Kept out of line: inlined into their callers, the pairs of malloc and free below look
// mismatched to the compiler.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

// Steps per timed chunk: long enough that reading the clock costs nothing worth counting.
constexpr int kChunk = 32;

// A plain Box2D world with the same bodies, shapes, filters and joints as `from`.
std::unique_ptr<b2World> CopyBare(const b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    std::map<const b2Body*, b2Body*> bodies;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        // What the level keeps awake (the pointer is placed every step, which wakes it and
        // the hand on its spring) stays awake here too.
        def.allowSleep = b->IsSleepingAllowed() && !(def.awake && def.type != b2_staticBody);
        def.enabled = b->IsEnabled();
        b2Body* copy = to->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        if (def.type == b2_dynamicBody) copy->SetMassData(&mass);
        bodies[b] = copy;
    }
    for (const b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_distanceJoint) continue;  // the hand's spring is the only joint
        auto* d = static_cast<const b2DistanceJoint*>(j);
        b2DistanceJointDef def;
        def.bodyA = bodies[const_cast<b2Joint*>(j)->GetBodyA()];
        def.bodyB = bodies[const_cast<b2Joint*>(j)->GetBodyB()];
        def.localAnchorA = d->GetLocalAnchorA();
        def.localAnchorB = d->GetLocalAnchorB();
        def.length = d->GetLength();
        def.minLength = d->GetMinLength();
        def.maxLength = d->GetMaxLength();
        def.stiffness = d->GetStiffness();
        def.damping = d->GetDamping();
        def.collideConnected = j->GetCollideConnected();
        to->CreateJoint(&def);
    }
    return to;
}

// The bench's own room (bench/levels/RopeBench.json: the shipped pillar in a museum room), so
// edits of the shipped levels never move it. The finger winds the arm round the pillar, slowly
// enough that the rope adds its wrap points one by one, until it holds exactly `wraps` of them,
// then stays there; with none, the hand is held right of the pillar in clear view of the
// shoulder. Every measured step is the rope's ordinary held step: it crawls its last point
// round the corner ahead, drops it again, and checks the wound arm for contacts.
class RopeLevel {
  public:
    explicit RopeLevel(int wraps) : wraps_(wraps) {
        rt_ = MakeBenchRuntime();
        std::string error;
        if (!rt_ || !LevelSession::Open(*rt_, "", kLevelFile, error)) {
            error_ = std::string("cannot open ") + kLevelFile + ": " + error;
            rt_.reset();
            return;
        }
        engine::Input& input = rt_->input();
        const Vec2 shoulderSide{0.f, -8.f}, start = kPillar + Vec2{kRadius, -3.f};
        input.Inject({engine::PointerType::Down, ScreenOf(shoulderSide)});
        rt_->StepHeadless();
        for (int k = 1; k <= 60; ++k) {
            input.Inject({engine::PointerType::Move,
                          ScreenOf(shoulderSide + (start - shoulderSide) * (k / 60.f))});
            rt_->StepHeadless();
        }
        const Vec2 from = start - kPillar;
        const float a0 = std::atan2(from.y, from.x);
        for (int s = 0; static_cast<int>(rope().warpPoint.size()) < wraps; ++s) {
            if (s == kMaxWindingFrames) {
                error_ = "the arm did not wind " + std::to_string(wraps) + " times";
                rt_.reset();
                return;
            }
            const float a = a0 + kTurnPerFrame * static_cast<float>(s);
            input.Inject({engine::PointerType::Move,
                          ScreenOf(kPillar + Vec2{std::cos(a), std::sin(a)} * kRadius)});
            rt_->StepHeadless();
        }
        // The finger stays where the pointer is; the hand comes to rest on it.
        input.Inject({engine::PointerType::Move,
                      ScreenOf(J_TestPointer::Instance->gameObject().position2D())});
        for (int i = 0; i < 100; ++i) rt_->StepHeadless();
        if (!Holds()) {
            error_ = "the arm holds " + std::to_string(rope().warpPoint.size()) +
                     " wrap points, not " + std::to_string(wraps);
            rt_.reset();
            return;
        }
        bare_ = CopyBare(rt_->physics().box2d());
    }
    ~RopeLevel() {
        rt_.reset();
        UninstallGame();
    }

    bool ok() const { return rt_ != nullptr; }
    const std::string& error() const { return error_; }
    RopeManager& rope() { return *RopeManager::Instance; }
    /// Still playing, with exactly the wrap points asked for.
    bool Holds() {
        return rt_->world().ports().Get<IGameScreen>().SceneState() == GameSceneState::OnGameplay &&
               static_cast<int>(rope().warpPoint.size()) == wraps_;
    }

    /// One level frame holding exactly one physics step.
    void Step() { rt_->world().Tick(0.02f); }
    void BareStep() {
        bare_->Step(0.02f, rt_->physics().velocityIterations, rt_->physics().positionIterations);
    }

  private:
    static constexpr const char* kLevelFile = ZORVIK_SOURCE_DIR "/bench/levels/RopeBench.json";
    /// The pillar's centre, and the finger's distance from it while winding (world units).
    static constexpr Vec2 kPillar{0.f, 2.f};
    static constexpr float kRadius = 2.5f;
    /// Radians the finger turns per frame while winding: slow enough for one point at a time.
    static constexpr float kTurnPerFrame = 0.01f;
    static constexpr int kMaxWindingFrames = 20000;

    Vec2 ScreenOf(Vec2 p) const {
        const engine::Camera* cam = engine::Camera::main(rt_->world());
        return cam ? cam->WorldToScreenPoint(p) : p;
    }

    std::unique_ptr<engine::Runtime> rt_;
    std::unique_ptr<b2World> bare_;
    int wraps_ = 0;
    std::string error_;
};

// A level played along its hint path for `seconds` of game time at the autoplay's drag speed,
// then held there with the finger down. Each step first winds its countdowns back to their
// full length, so the clock keeps running without ever ending the attempt.
class PlayedLevel {
  public:
    PlayedLevel(const std::string& scene, float seconds) {
        rt_ = MakeBenchRuntime();
        std::string error;
        if (!rt_ || !LevelSession::Open(*rt_, scene, "", error)) {
            error_ = "cannot open " + scene + ": " + error;
            rt_.reset();
            return;
        }
        engine::World& world = rt_->world();
        HintDriver finger(LevelSession::HintPath(world), kDragSpeed,
                          LevelSession::HintPauses(world));
        const float dt = rt_->options().headlessDelta;
        for (float t = 0.f; t < seconds && !finger.lifted(); t += dt) {
            finger.Frame(world, rt_->input(), dt);
            rt_->StepHeadless();
        }
        if (LevelSession::Settled(world) || finger.lifted()) {
            error_ = scene + " ended before the hold: choose an earlier moment";
            rt_.reset();
            return;
        }
        countdowns_ = world.FindObjectsOfType<TimeTrigger>();
        for (int i = 0; i < 50; ++i) Step();
        bare_ = CopyBare(rt_->physics().box2d());
        bodies_ = rt_->physics().box2d().GetBodyCount();
    }
    ~PlayedLevel() {
        rt_.reset();
        UninstallGame();
    }

    bool ok() const { return rt_ != nullptr; }
    const std::string& error() const { return error_; }
    RopeManager& rope() { return *RopeManager::Instance; }
    int bodies() const { return bodies_; }

    void Step() {
        for (TimeTrigger* c : countdowns_) c->tmpTime = c->secondOnPlay;
        rt_->world().Tick(0.02f);
    }
    void BareStep() {
        bare_->Step(0.02f, rt_->physics().velocityIterations, rt_->physics().positionIterations);
    }

  private:
    /// The autoplay's finger speed along hint paths, world units per second.
    static constexpr float kDragSpeed = 6.f;

    std::unique_ptr<engine::Runtime> rt_;
    std::unique_ptr<b2World> bare_;
    std::vector<TimeTrigger*> countdowns_;
    std::string error_;
    int bodies_ = 0;
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Chunks of level steps and bare steps alternate; the reported time is one level step, also
// returned (microseconds).
template <class Level>
double RunAgainstBare(benchmark::State& state, Level& level) {
    double levelSeconds = 0, bareSeconds = 0;
    long long allocations = 0, steps = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const auto t0 = Clock::now();
        for (int i = 0; i < kChunk; ++i) level.Step();
        const auto t1 = Clock::now();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        for (int i = 0; i < kChunk; ++i) level.BareStep();
        const auto t2 = Clock::now();
        levelSeconds += Seconds(t1 - t0);
        bareSeconds += Seconds(t2 - t1);
        steps += kChunk;
        state.SetIterationTime(Seconds(t1 - t0) / kChunk);
    }
    if (steps == 0) return 0;
    state.counters["bare_us"] = bareSeconds / static_cast<double>(steps) * 1e6;
    state.counters["x_bare"] = bareSeconds > 0 ? levelSeconds / bareSeconds : 0;
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["wraps_after"] = static_cast<double>(level.rope().warpPoint.size());
    return levelSeconds / static_cast<double>(steps) * 1e6;
}

// The straight arm's step, for the cost per wrap point of the wound ones (it runs first).
double g_straightUs = -1;

void BM_RopeStep(benchmark::State& state) {
    const int wraps = static_cast<int>(state.range(0));
    RopeLevel level(wraps);
    if (!level.ok()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    const double us = RunAgainstBare(state, level);
    if (!level.Holds()) {
        state.SkipWithError("the arm lost wrap points, or the level ended, while measured");
        return;
    }
    if (wraps == 0) g_straightUs = us;
    if (wraps > 0 && g_straightUs >= 0) state.counters["us_per_wrap"] = (us - g_straightUs) / wraps;
}
// Expert 10 held above the bench at 5.5 s: the arm wrapped round both benches' ends while the
// guard paces, the beam blinks, the watcher counts, the cart runs and the clock ticks.
void BM_LevelStep(benchmark::State& state, std::string scene, float seconds) {
    if (const char* env = std::getenv("ZORVIK_BENCH_LEVEL")) {
        const std::string spec = env;
        const auto colon = spec.find(':');
        scene = spec.substr(0, colon);
        if (colon != std::string::npos) seconds = std::strtof(spec.c_str() + colon + 1, nullptr);
    }
    PlayedLevel level(scene, seconds);
    if (!level.ok()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    state.SetLabel(scene);
    RunAgainstBare(state, level);
    state.counters["bodies"] = level.bodies();
}
BENCHMARK_CAPTURE(BM_LevelStep, heaviest, std::string("Expert_10"), 5.5f)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RopeStep)
    ->ArgName("wraps")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->Arg(40)
    ->Arg(48)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
