// One physics step and an all-hits ray cast in a level-sized world: one dynamic circle (the
// hand on its spring), 60 static boxes (scenery) and 15 moving bodies (guards, movers).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace {

using namespace engine;

struct Level {
    World world;
    PhysicsWorld physics{world};
    std::vector<Object*> movers;

    Level() {
        // Scenery: a 6 x 10 grid of walls over a portrait screen of 9 x 16 units.
        for (int i = 0; i < 60; ++i) {
            Object& o = world.CreateObject("Wall");
            o.SetPosition(Vec2{-3.75f + 1.5f * (i % 6), -7.f + 1.5f * (i / 6)});
            o.AddComponent<BoxCollider2D>().size = {0.6f, 0.3f};
        }
        // Movers: kinematic bodies on rails, some with trigger shapes.
        for (int i = 0; i < 15; ++i) {
            Object& o = world.CreateObject("Mover");
            o.SetPosition(Vec2{-3.f + 0.4f * i, -6.25f + 0.9f * i});
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.bodyType = RigidbodyType2D::Kinematic;
            rb.SetVelocity({i % 2 ? 0.5f : -0.5f, 0.f});
            o.AddComponent<CircleCollider2D>().isTrigger = i % 3 == 0;
            o.GetComponent<CircleCollider2D>()->radius = 0.2f;
            movers.push_back(&o);
        }
        // The hand on a spring to a pointer.
        Object& pointer = world.CreateObject("Pointer");
        pointer.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        Object& hand = world.CreateObject("Hand");
        hand.SetPosition(Vec2{0.f, -1.f});
        auto& rb = hand.AddComponent<Rigidbody2D>();
        rb.gravityScale = 0.f;
        rb.linearDrag = 5.f;
        hand.AddComponent<CircleCollider2D>().radius = 0.3f;
        auto& spring = hand.AddComponent<SpringJoint2D>();
        spring.connectedBody = pointer.GetComponent<Rigidbody2D>();
        spring.autoConfigureDistance = false;
        spring.distance = 0.f;
        spring.frequency = 4.f;
        spring.dampingRatio = 0.8f;
        this->pointer = &pointer;
        physics.FixedStep(0.02f);
    }
    Object* pointer = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    int n = 0;
    for (auto _ : state) {
        // The pointer is dragged around as a finger would, so the hand never sleeps.
        float t = 0.02f * static_cast<float>(++n);
        level.pointer->SetPosition(Vec2{2.5f * std::sin(t), 4.f * std::sin(0.7f * t)});
        if (n % 200 == 0)
            for (Object* m : level.movers) {
                auto* rb = m->GetComponent<Rigidbody2D>();
                rb->SetVelocity(rb->velocity() * -1.f);
            }
        level.physics.FixedStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep);

// A rope segment's contact check: from a wrap point to the hand, crossing a few shapes.
void BM_RaycastAll(benchmark::State& state) {
    Level level;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto all = Physics2D::RaycastAll(level.world, {-3.75f, -4.f}, {1.f, 1.f}, 4.5f);
        hits += all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAll);

// The longest ray a level has: corner to corner through a dozen shapes.
void BM_RaycastAllAcrossTheLevel(benchmark::State& state) {
    Level level;
    std::size_t hits = 0;
    for (auto _ : state) {
        auto all = Physics2D::RaycastAll(level.world, {-4.f, -7.5f}, {8.f, 15.f}, 17.f);
        hits += all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAllAcrossTheLevel);

}  // namespace

BENCHMARK_MAIN();
