// The sample panel drawn headless by the software renderer, over a level camera: colours at
// known places (with a tolerance, renderers differ at edges), the scroll view cut to its
// viewport, and a screenshot left in the build folder to look at.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "UITestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeImage.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace uitest;

namespace {

struct Rgb {
    int r, g, b;
};

/// The sample panel on a canvas, over a camera that clears to green.
class SamplePanel : public ::testing::Test {
  protected:
    void Open(int w, int h) {
        run = std::make_unique<UIRun>(w, h);
        Object& cam = run->world().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().backgroundColor = {0.2f, 0.6f, 0.3f, 1.f};
        Object& canvas = run->Build(CanvasWith(json::array()));
        run->BuildFile("ui/sample_panel.json", &canvas);
        run->Frames(3);
    }
    /// Draws the frame into a PNG in the build folder and reads it back.
    void Shoot(const std::string& name) {
        std::filesystem::create_directories(ZORVIK_BINARY_DIR "/screenshots");
        file = std::string(ZORVIK_BINARY_DIR "/screenshots/") + name;
        std::string err;
        ASSERT_TRUE(run->rt->SaveScreenshot(file, err)) << err;
        SDL_Surface* raw = IMG_Load(file.c_str());
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        if (shot) SDL_FreeSurface(shot);
        shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    Rgb At(Vec2 px) const {
        auto* p = static_cast<Uint8*>(shot->pixels) + int(px.y) * shot->pitch + int(px.x) * 4;
        return {p[0], p[1], p[2]};
    }
    /// The colour at the centre of a named element, or `offset` pixels from it.
    Rgb AtElement(const std::string& name, Vec2 offset = {}) {
        return At(run->CentreOf(name) + offset);
    }
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
    }
    std::unique_ptr<UIRun> run;
    std::string file;
    SDL_Surface* shot = nullptr;
};

#define EXPECT_RGB(c, R, G, B)                                                              \
    do {                                                                                    \
        const Rgb got = (c);                                                                \
        EXPECT_NEAR(got.r, R, 14) << "(" << got.r << ", " << got.g << ", " << got.b << ")"; \
        EXPECT_NEAR(got.g, G, 14) << "(" << got.r << ", " << got.g << ", " << got.b << ")"; \
        EXPECT_NEAR(got.b, B, 14) << "(" << got.r << ", " << got.g << ", " << got.b << ")"; \
    } while (0)

TEST_F(SamplePanel, DrawsOverTheLevelWithItsScrollViewCutToTheViewport) {
    Open(540, 960);
    Shoot("ui_sample_panel_540x960.png");
    // The level's green, darkened by the back plate (#1A0F05 at 60 %).
    EXPECT_RGB(At({10, 10}), 36, 70, 34);
    // The panel's body, the header, the buttons' faces.
    EXPECT_RGB(AtElement("Panel", {-200, 0}), 250, 234, 206);
    EXPECT_RGB(AtElement("Header", {-150, 0}), 233, 145, 52);
    EXPECT_RGB(AtElement("Ok", {-60, 0}), 112, 189, 69);
    EXPECT_RGB(AtElement("Cancel", {-60, 0}), 146, 162, 179);
    // A ticked box shows its green mark; an unticked one stays white.
    EXPECT_RGB(AtElement("MusicMark", {-2, 6}), 76, 175, 80);
    EXPECT_RGB(AtElement("SoundBox"), 255, 255, 255);
    // The third row of rewards lies below the viewport's edge: cut off, the well shows.
    const Vec2 hidden = run->CentreOf("Item9");
    const Vec2 well = run->CentreOf("Scroll");
    ASSERT_GT(hidden.y, well.y + 100);
    EXPECT_RGB(At({hidden.x, well.y + 116}), 235, 217, 184);
    // Scrolled to the bottom, it shows.
    run->Get<ScrollRect>("Scroll").SetNormalizedPosition(0.f, 1);
    run->Frames(2);
    Shoot("ui_sample_panel_scrolled.png");
    EXPECT_RGB(AtElement("Item9", {-45, 5}), 251, 247, 240);
}

TEST_F(SamplePanel, AChangedImageIsDrawnAnewInTheNextFrame) {
    Open(540, 960);
    Shoot("ui_before_change.png");
    EXPECT_RGB(AtElement("SoundBox"), 255, 255, 255);
    // Unchanged images copy last frame's triangles; a new colour or place is built again.
    run->Get<Image>("SoundBox").color = {1.f, 0.f, 0.f, 1.f};
    auto& cancel = run->Get<RectTransform>("Cancel");
    cancel.SetAnchoredPosition(cancel.anchoredPosition() + Vec2{0.f, 400.f});
    run->Frame();
    Shoot("ui_after_change.png");
    EXPECT_RGB(AtElement("SoundBox"), 255, 0, 0);
    EXPECT_RGB(AtElement("Cancel", {-60, 0}), 146, 162, 179);
    EXPECT_RGB(At(run->CentreOf("Cancel") + Vec2{-60, 200}), 246, 228, 197);  // where it was
}

TEST_F(SamplePanel, ReadsTheSameOnATallPhone) {
    Open(540, 1170);
    Shoot("ui_sample_panel_540x1170.png");
    // Matching width, the panel keeps its size in pixels and sits in the middle.
    const UIRect panel = run->RectOf("Panel");
    EXPECT_NEAR(panel.size().x, 920.f, 0.01f);
    EXPECT_NEAR(run->CentreOf("Panel").y, 1170 / 2.f + 10.f, 0.5f);
    EXPECT_RGB(AtElement("Panel", {-200, 0}), 250, 234, 206);
}

}  // namespace

namespace {

TEST_F(SamplePanel, ASlicedImageKeepsItsBordersAsItGrows) {
    run = std::make_unique<UIRun>(540, 960);
    Object& cam = run->world().CreateObject("Main Camera");
    cam.AddComponent<Camera>().backgroundColor = {0.f, 0.f, 0.f, 1.f};
    // A 16-pixel picture with a 4-pixel dark frame, drawn 400 x 200 units (200 x 100 pixels
    // around (270, 480)); the frame stays 4 x 2 units, 4 pixels, wide.
    run->Build(
        CanvasWith(json::array({Element("Frame", json::array({Rect({0.5f, 0.5f}, {400, 200}),
                                                              {{"type", "Image"},
                                                               {"texture", "textures/frame16.png"},
                                                               {"imageType", "sliced"},
                                                               {"border", {4, 4, 4, 4}},
                                                               {"borderScale", 2}}}))})));
    run->Frame();
    Shoot("ui_sliced.png");
    EXPECT_RGB(At({171, 480}), 40, 40, 120);
    EXPECT_RGB(At({176, 480}), 230, 230, 200);
    EXPECT_RGB(At({368, 480}), 40, 40, 120);
    EXPECT_RGB(At({270, 431}), 40, 40, 120);
    EXPECT_RGB(At({270, 436}), 230, 230, 200);
    EXPECT_RGB(At({270, 528}), 40, 40, 120);
    EXPECT_RGB(At({270, 480}), 230, 230, 200);
    EXPECT_RGB(At({160, 480}), 0, 0, 0);
}

}  // namespace

namespace {

TEST_F(SamplePanel, AShapeImageDrawsItsPrefabInItsRectangleAndTheCameraNever) {
    test_support::LogCapture log;
    run = std::make_unique<UIRun>(540, 960);
    // The camera looks at the world point where the icon's objects are (the element sits 300
    // units right of the canvas's centre): drawn by it, the disc would show at (270, 480).
    Object& cam = run->world().CreateObject("Main Camera");
    cam.SetPosition(Vec2{300.f, 0.f});
    cam.AddComponent<Camera>().backgroundColor = {0.f, 0.f, 0.f, 1.f};
    run->Build(CanvasWith(json::array(
        {Element("Icon", json::array({Rect({0.5f, 0.5f}, {200, 200}, {300, 0}),
                                      {{"type", "ShapeImage"}, {"prefab", "shapes/target"}}}))})));
    run->Frame();
    Shoot("ui_shape_image.png");
    // 200 units = 100 pixels around (420, 480): the disc fills the square's circle, the dot
    // (a fifth of the side, a quarter right of the centre) lies over it.
    EXPECT_RGB(At({390, 480}), 224, 48, 48);
    EXPECT_RGB(At({445, 480}), 48, 80, 224);
    EXPECT_RGB(At({463, 437}), 0, 0, 0);
    EXPECT_RGB(At({270, 480}), 0, 0, 0);

    auto& image = run->Get<ShapeImage>("Icon");
    ASSERT_TRUE(image.SetPrefab("shapes/square"));
    run->Frame();
    Shoot("ui_shape_image_square.png");
    EXPECT_RGB(At({420, 480}), 240, 208, 32);
    EXPECT_RGB(At({385, 480}), 0, 0, 0);  // the disc is hidden, not drawn under it
    // No picture, then one that cannot be built: nothing shows, and the log says why.
    ASSERT_TRUE(image.SetPrefab(""));
    run->Frame();
    Shoot("ui_shape_image_none.png");
    EXPECT_RGB(At({420, 480}), 0, 0, 0);
    EXPECT_FALSE(image.SetPrefab("shapes/none"));
    EXPECT_EQ(image.prefab(), "");
    EXPECT_TRUE(log.Contains("prefab 'shapes/none' not shown"));
    // A prefab shown before is shown again from the tree built then.
    ASSERT_TRUE(image.SetPrefab("shapes/target"));
    EXPECT_EQ(run->Find("Icon").children().size(), 2u);
    run->Frame();
    Shoot("ui_shape_image_again.png");
    EXPECT_RGB(At({390, 480}), 224, 48, 48);
}

}  // namespace
