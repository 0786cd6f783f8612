// Building one frame's draw geometry for a showcase-like world: ~40 shapes, a 60-point thick
// line with a gradient, some text and a particle burst. Target: <= 200 us.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

// The renderer is built from the world, the screen and the resources, and members are initialised
// in the order they are declared, so it must stay below all three. The world is also handed the
// address of `screen`, so a copied or moved Showcase would still point at the old one.
struct Showcase {
    World world;
    Screen screen{540, 960};
    Resources resources{"."};
    Renderer renderer{world, nullptr, screen, resources};
    DrawList frame;

    Showcase() {
        world.SetService<Screen>(&screen);
        Object& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().orthographicSize = 10.7f;
        const SpriteShape shapes[] = {SpriteShape::RoundRect, SpriteShape::Circle,
                                      SpriteShape::Capsule,   SpriteShape::Rect,
                                      SpriteShape::Ellipse,   SpriteShape::Polygon};
        for (int i = 0; i < 40; ++i) {
            Object& o = world.CreateObject("shape");
            // Eight columns by five rows: i = 39 is column 7, row 4, at (4.8, 6).
            o.SetPosition(Vec2{-5.f + (i % 8) * 1.4f, -8.f + (i / 8) * 3.5f});
            o.SetLocalRotation(i * 9.f);
            auto& s = o.AddComponent<SpriteRenderer>();
            s.sprite.shape = shapes[i % 6];
            s.sprite.size = {1.2f, 0.6f + (i % 3) * 0.4f};
            // Set on every shape, whichever kind it is. The fourth point dips between the two
            // upper ones, so the outline is concave.
            s.sprite.points = {
                {-0.6f, -0.4f}, {0.6f, -0.4f}, {0.3f, 0.5f}, {0.f, 0.1f}, {-0.3f, 0.5f}};
            s.sprite.fill = {0.91f, 0.85f, 0.71f, 1.f};
            // The six kinds repeat with an even period, so the gradient falls on the same three
            // each time: RoundRect, Capsule and Ellipse. Circle, Rect and Polygon stay flat.
            s.sprite.gradient = i % 2 == 0;
            s.sprite.fillBottom = {0.79f, 0.71f, 0.56f, 1.f};
            s.sprite.outline = {0.42f, 0.31f, 0.2f, 1.f};
            s.sprite.outlineWidth = 0.06f;
            // Orders 0 to 3 take ten shapes each and change from one shape to the next, so sorting
            // cannot simply keep the order of creation.
            s.sortingOrder = i % 4;
        }
        auto& rope = world.CreateObject("rope").AddComponent<LineRenderer>();
        std::vector<Vec2> pts;
        // The x runs from -4 to 4.26, and the sine covers 14.75 radians, a little over two waves,
        // so the thick line bends all along its length.
        for (int i = 0; i < 60; ++i)
            pts.push_back({-4.f + i * 0.14f, -6.f + 3.f * std::sin(i * 0.25f)});
        rope.SetPositions(pts);
        rope.startWidth = rope.endWidth = 0.35f;
        rope.SetColorGradient(Gradient::FromColors(
            {{0.95f, 0.55f, 0.3f, 1.f}, {0.95f, 0.8f, 0.4f, 1.f}, {0.6f, 0.3f, 0.2f, 1.f}}));
        const char* texts[] = {"Zorvik", "Level <color=#FFD700>12</color>", "Tap and drag"};
        for (int i = 0; i < 3; ++i) {
            Object& o = world.CreateObject("text");
            o.SetPosition(Vec2{0.f, 8.f - i * 1.2f});
            auto& t = o.AddComponent<TextRenderer>();
            t.text = texts[i];
            t.fontSize = 0.8f;
        }
        Object& fx = world.CreateObject("burst");
        // Off while the system is added and set up, so that switching it on finds the burst's
        // count, lifetime and colours already in place.
        fx.SetActive(false);
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.burstCount = 60;
        ps.lifetime = {5.f, 5.f};
        ps.particleShape = ParticleShape::Square;
        ps.startColors = {{1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}};
        fx.SetActive(true);
        // 0.3 is far short of the lifetime of 5, so the burst is caught spread out and still
        // alive.
        ps.Simulate(0.3f);
        renderer.Build(frame);  // renders and caches the text once
    }
};

// Nothing moves the world on between iterations, so each one builds the same scene into the same
// DrawList, and the time is that of the build alone, without any update.
void BM_BuildShowcaseFrame(benchmark::State& state) {
    Showcase s;
    for (auto _ : state) {
        s.renderer.Build(s.frame);
        benchmark::DoNotOptimize(s.frame.vertices.data());
    }
    // Read once after the loop from the last frame built, which stands for the others because the
    // scene does not change.
    state.counters["triangles"] = static_cast<double>(s.frame.triangleCount());
    state.counters["batches"] = static_cast<double>(s.frame.batches.size());
}
BENCHMARK(BM_BuildShowcaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
