/*
 * Runs the Showcase scene in a headless runtime and checks what comes out: pixels of a saved
 * screenshot, the position of a dragged object and the values written to PlayerPrefs. Each test
 * starts its own runtime through the fixture, steps it a fixed number of frames and only then
 * looks at the result. Steps stand for time at 60 a second, so the step counts decide which script
 * events and ticks have happened. Screenshots go to the fixture's temporary directory and are read
 * back from the PNG, so the saving path is tested as well.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "src/devtools/ShowcaseComponents.h"
#include "tests/support/TempDir.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Splits 0xRRGGBB into its channels: 0x2E3D5C gives 46, 61, 92.
Rgb Hex(unsigned v) {
    return {int(v >> 16) & 255, int(v >> 8) & 255, int(v) & 255};
}

class ShowcaseRun : public ::testing::Test {
  protected:
    std::unique_ptr<engine::Runtime> Start(int width, int height) {
        engine::RuntimeOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        o.assetsRoot = ZORVIK_SOURCE_DIR "/assets";
        auto rt = std::make_unique<engine::Runtime>(o);
        std::string err;
        EXPECT_TRUE(rt->Init(err)) << err;
        // The scene uses these components, so they must be registered before it is loaded.
        showcase::RegisterShowcaseComponents(rt->registry());
        EXPECT_TRUE(rt->world().scenes().LoadSceneNow("Showcase"));
        return rt;
    }
    /// Colour of the pixel at (x, y) of a PNG.
    static Rgb PixelOf(const std::string& png, int x, int y, int* w = nullptr, int* h = nullptr) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        EXPECT_NE(raw, nullptr) << IMG_GetError();
        if (!raw) return {-1, -1, -1};
        // A PNG may load in various pixel layouts. Converting to RGBA32 fixes the byte order as r,
        // g, b, a, so four bytes a pixel can be read directly below.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (w) *w = s->w;
        if (h) *h = s->h;
        // Rows are pitch bytes apart, which may be more than width * 4.
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        Rgb c{p[0], p[1], p[2]};
        SDL_FreeSurface(s);
        return c;
    }
    static void ExpectNear(Rgb got, Rgb want, const char* what) {
        // Renderers differ a little at edges and in blending; inside a shape a few levels.
        const int tol = 12;
        EXPECT_NEAR(got.r, want.r, tol) << what;
        EXPECT_NEAR(got.g, want.g, tol) << what;
        EXPECT_NEAR(got.b, want.b, tol) << what;
    }
    test_support::TempDir dir;
};

TEST_F(ShowcaseRun, ScreenshotHasTheSceneColoursAtKnownPixels) {
    auto rt = Start(540, 960);
    for (int i = 0; i < 30; ++i) rt->StepHeadless();
    std::string err, png = (dir / "shot.png").string();
    ASSERT_TRUE(rt->SaveScreenshot(png, err)) << err;
    int w = 0, h = 0;
    // Read for the image size only; the colour is dropped.
    PixelOf(png, 0, 0, &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // 45 pixels a world unit; the camera looks at the origin (270, 480).
    struct Probe {
        const char* what;
        int x, y;
        unsigned colour;
    };
    // The first two numbers are pixels from the top left. The coin's x of 180 lies (180 - 270) /
    // 45 = -2 world units from the centre, so moving an object in the scene means moving its
    // probe.
    const Probe probes[] = {
        {"backdrop top", 270, 2, 0x2E3D5C},
        {"coin centre (a vertical gradient: mid colour)", 180, 246, 0xF0BE41},
        {"gem upper body", 270, 228, 0x5DD0BF},
        {"left wall", 13, 600, 0x455C7E},
    };
    for (const auto& p : probes) ExpectNear(PixelOf(png, p.x, p.y), Hex(p.colour), p.what);
}

// At a height of 960 a 9:16 picture is 540 wide, which leaves bars of (960 - 540) / 2 = 210
// pixels. The probes at x = 5 and x = 955 fall inside them.
TEST_F(ShowcaseRun, WideWindowIsLetterboxedAtNineBySixteen) {
    auto rt = Start(960, 960);
    rt->StepHeadless();
    std::string err, png = (dir / "wide.png").string();
    ASSERT_TRUE(rt->SaveScreenshot(png, err)) << err;
    // The game rect is 540 wide in the middle: bars at both sides are black.
    ExpectNear(PixelOf(png, 5, 480), {0, 0, 0}, "left bar");
    ExpectNear(PixelOf(png, 955, 480), {0, 0, 0}, "right bar");
    ExpectNear(PixelOf(png, 480, 2), Hex(0x2E3D5C), "backdrop top");
}

TEST_F(ShowcaseRun, ScriptedDragMovesTheAnchorToThePointer) {
    auto rt = Start(540, 960);
    std::string err;
    auto script = engine::InputScript::FromText(
        R"([{"t": 0.1, "type": "down", "x": -3, "y": 2}, {"t": 0.5, "type": "move", "x": -3, "y": 2},
            {"t": 1.0, "type": "up", "x": -3, "y": 2}])",
        "drag.json", err);
    ASSERT_TRUE(script) << err;
    rt->SetInputScript(std::make_unique<engine::InputScript>(std::move(*script)));
    // 45 steps are 0.75 s: after the move at 0.5 s and before the release at 1.0 s, so the anchor
    // is checked while still held.
    for (int i = 0; i < 45; ++i) rt->StepHeadless();
    auto* anchor = rt->world().FindByName("Anchor");
    ASSERT_NE(anchor, nullptr);
    EXPECT_NEAR(anchor->position2D().x, -3.f, 0.05f);
    EXPECT_NEAR(anchor->position2D().y, 2.f, 0.05f);
}

TEST_F(ShowcaseRun, TickerWritesSecondsToTheStore) {
    auto rt = Start(540, 960);
    for (int i = 0; i < 200; ++i) rt->StepHeadless();  // 3.33 s
    // Whole seconds are stored, so 3.33 reads as 3. The pulse count would be about 5 at 0.6 s
    // each; the bound of 4 leaves room for timing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showcase_seconds"), 3);
    EXPECT_GE(engine::PlayerPrefs::GetInt("showcase_pulses"), 4);  // 0.6 s a half loop
}

}  // namespace
