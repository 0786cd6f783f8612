// Letterboxing and world <-> window conversion through the main camera.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Checks how a window is cut down to the game rect and how the camera maps world units to window
// pixels and back. Each case gives a window size and the rect expected from it; the camera reads
// that rect through the Screen service of its world, so the service is registered before the
// camera is used. World y points up and window y points down, and the expected values account for
// that turn. The later tests cover a partial viewport, a zero camera size and the choice of the
// main camera.
struct LetterboxCase {
    const char* name;
    int w, h;
    PixelRect rect;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, GameRectAndRoundTrips) {
    const LetterboxCase& c = GetParam();
    Screen screen(c.w, c.h);
    EXPECT_EQ(screen.gameRect(), c.rect);
    EXPECT_EQ(screen.width(), c.rect.w);
    EXPECT_EQ(screen.height(), c.rect.h);

    World world;
    // The world is given a pointer, so the screen is declared first and outlives it.
    world.SetService<Screen>(&screen);
    Object& o = world.CreateObject("cam");
    o.SetPosition(Vec2{1.5f, -2.f});
    auto& cam = o.AddComponent<Camera>();
    // Half the height of the view: with the camera at y -2 the view runs from -10 to 6, which
    // gives the 6 used below.
    cam.orthographicSize = 8.f;

    // The camera's position sits at the centre of the game rect, its top edge at +size.
    Vec2 mid = cam.WorldToScreenPoint({1.5f, -2.f});
    EXPECT_NEAR(mid.x, c.rect.x + c.rect.w * 0.5f, 1e-3f);
    EXPECT_NEAR(mid.y, c.rect.y + c.rect.h * 0.5f, 1e-3f);
    Vec2 top = cam.WorldToScreenPoint({1.5f, 6.f});
    EXPECT_NEAR(top.y, c.rect.y, 1e-2f);
    // The aspect is that of the game rect, not of the window, so 1920 by 1080 gives 0.75.
    EXPECT_NEAR(cam.aspect(), static_cast<float>(c.rect.w) / c.rect.h, 1e-5f);

    // The last two points lie outside the view, above its top and past its right edge; the
    // conversion must not clamp them.
    for (Vec2 p : {Vec2{0.f, 0.f}, Vec2{-3.25f, 7.5f}, Vec2{10.f, -9.f}}) {
        Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
    // Window corners of the game rect map to the view's edges.
    Vec2 corner =
        cam.ScreenToWorldPoint({static_cast<float>(c.rect.x), static_cast<float>(c.rect.y)});
    EXPECT_NEAR(corner.y, 6.f, 1e-3f);
    // Half the view's width is 8 times the aspect: for 810 by 1080 that is 6, so the left edge is
    // at -4.5.
    EXPECT_NEAR(corner.x, 1.5f - 8.f * c.rect.w / c.rect.h, 1e-3f);
}

// Windows up to 3:4 are used whole; wider ones are cut to three quarters of their height and
// centred. For 1920 by 1080 that is 810, with (1920 - 810) / 2 = 555 on the left. At 769 by 1024
// the one spare pixel halves to 0, and an empty window becomes 1 by 1. The case name ends up in
// the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(LetterboxCase{"exact", 540, 960, {0, 0, 540, 960}},
                      LetterboxCase{"exactLarge", 1080, 1920, {0, 0, 1080, 1920}},
                      LetterboxCase{"wide", 1920, 1080, {555, 0, 810, 1080}},
                      LetterboxCase{"square", 1000, 1000, {125, 0, 750, 1000}},
                      LetterboxCase{"between916And34", 700, 960, {0, 0, 700, 960}},
                      LetterboxCase{"tablet", 768, 1024, {0, 0, 768, 1024}},
                      LetterboxCase{"slightlyWiderThanTablet", 769, 1024, {0, 0, 768, 1024}},
                      LetterboxCase{"tallPhone", 540, 1170, {0, 0, 540, 1170}},
                      LetterboxCase{"narrow", 300, 1000, {0, 0, 300, 1000}},
                      LetterboxCase{"degenerate", 0, 0, {0, 0, 1, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(Camera, ViewportIsAPartOfTheGameRect) {
    Screen screen(1920, 1080);  // game rect x 555..1365
    World world;
    world.SetService<Screen>(&screen);
    auto& cam = world.CreateObject("cam").AddComponent<Camera>();
    cam.orthographicSize = 5.f;
    // Fractions of the game rect, with y counted from the bottom. In pixels the left is 555 + 405
    // = 960, and the lower half starts 540 down from the top.
    cam.viewport = {0.5f, 0.f, 0.5f, 0.5f};  // bottom-right quarter
    View v = cam.view();
    EXPECT_EQ(v.viewport, (PixelRect{960, 540, 405, 540}));
    // 540 pixels show 2 * 5 units, hence 54 per unit.
    EXPECT_NEAR(v.pixelsPerUnit, 54.f, 1e-4f);
    Vec2 c = cam.WorldToScreenPoint({0.f, 0.f});
    EXPECT_NEAR(c.x, 960 + 202.5f, 1e-3f);
    EXPECT_NEAR(c.y, 540 + 270.f, 1e-3f);

    cam.orthographicSize = 0.f;  // counts as 0.001: finite, invertible
    Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint({0.0004f, 0.f}));
    EXPECT_NEAR(back.x, 0.0004f, 1e-6f);
}

TEST(Camera, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    auto& first = world.CreateObject("first").AddComponent<Camera>();
    Object& tagged = world.CreateObject("tagged");
    tagged.tag = "MainCamera";
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &main);
    // The tag wins over creation order only among enabled cameras, so the choice falls back to the
    // untagged one.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(world), &first);
}

}  // namespace
