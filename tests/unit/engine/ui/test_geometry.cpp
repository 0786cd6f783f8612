// Where elements land: the canvas scale from the reference resolution, the rectangle rules
// with the worked numbers the screens are written against, the safe area, and turned or
// scaled elements as touches see them.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace uitest;

namespace {

#define EXPECT_VEC(v, X, Y)           \
    do {                              \
        EXPECT_NEAR((v).x, X, 0.01f); \
        EXPECT_NEAR((v).y, Y, 0.01f); \
    } while (0)

TEST(CanvasScale, FollowsTheScreenFromTheReferenceResolution) {
    struct Case {
        int w, h;
        float match, scale, canvasW, canvasH;
        const char* what;
    };
    const Case cases[] = {
        {540, 960, 0.f, 0.5f, 1080.f, 1920.f, "the desktop window: half the reference"},
        {540, 960, 1.f, 0.5f, 1080.f, 1920.f, "the reference shape matches either way"},
        {540, 1170, 0.f, 0.5f, 1080.f, 2340.f, "a tall phone matching width shows more height"},
        {540, 1170, 1.f, 1170.f / 1920.f, 886.154f, 1920.f, "matching height narrows the canvas"},
        {540, 1170, 0.5f, std::sqrt(0.5f * 1170.f / 1920.f), 978.29f, 2119.62f,
         "half way: the geometric mean"},
        {1080, 1920, 0.f, 1.f, 1080.f, 1920.f, "the reference itself"},
        {1280, 720, 0.f, 0.5f, 1080.f, 1440.f, "a wide window letterboxes to 540 x 720 (3:4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIRun run(c.w, c.h);
        Object& root = run.Build(CanvasWith(
            json::array({Element("Fill", json::array({Stretch(), {{"type", "Image"}}}))})));
        auto& canvas = *root.GetComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        run.ui().Layout();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.size().x, c.canvasW, 0.05f);
        EXPECT_NEAR(canvas.size().y, c.canvasH, 0.05f);
        // A stretched element covers exactly the game rect.
        auto& fill = run.Get<RectTransform>("Fill");
        const PixelRect game = run.rt->screen().gameRect();
        EXPECT_VEC(fill.LocalToScreen(fill.rect().min), float(game.x), float(game.y + game.h));
        EXPECT_VEC(fill.LocalToScreen(fill.rect().max), float(game.x + game.w), float(game.y));
    }
}

TEST(RectTransform, AnchorsPivotAndOffsetsGiveTheWorkedNumbers) {
    UIRun run;
    run.Build(CanvasWith(
        json::array({Element("Panel", json::array({Rect({0.5f, 0.5f}, {1000, 600})}),
                             json::array({
                                 // A row across the bottom of a 1000 x 600 panel.
                                 Element("Row", json::array({{{"type", "RectTransform"},
                                                              {"anchorMin", {0, 0}},
                                                              {"anchorMax", {1, 0}},
                                                              {"pivot", {0.5, 0}},
                                                              {"offsetMin", {60, 40}},
                                                              {"offsetMax", {-60, 120}}}})),
                                 // The same row spelled with anchoredPosition and sizeDelta.
                                 Element("Row2", json::array({{{"type", "RectTransform"},
                                                               {"anchorMin", {0, 0}},
                                                               {"anchorMax", {1, 0}},
                                                               {"pivot", {0.5, 0}},
                                                               {"anchoredPosition", {0, 40}},
                                                               {"sizeDelta", {-120, 80}}}})),
                             }))})));
    const UIRect panel = run.RectOf("Panel");
    EXPECT_VEC(panel.min, 40, 660);
    const UIRect row = run.RectOf("Row");
    EXPECT_VEC(row.min - panel.min, 60, 40);
    EXPECT_VEC(row.max - panel.min, 940, 120);
    EXPECT_VEC(row.size(), 880, 80);
    auto& rt = run.Get<RectTransform>("Row");
    EXPECT_VEC(rt.sizeDelta(), -120, 80);
    EXPECT_VEC(rt.anchoredPosition(), 0, 40);
    EXPECT_EQ(run.RectOf("Row2"), row);
    // At 540 x 960 a canvas unit is half a pixel and y points down.
    EXPECT_VEC(rt.LocalToScreen(row.min), 50, 610);

    // Moving keeps the size; growing keeps the pivot (the middle of the bottom edge) in place.
    rt.SetAnchoredPosition({10, 50});
    EXPECT_VEC(run.RectOf("Row").min - panel.min, 70, 50);
    EXPECT_VEC(run.RectOf("Row").size(), 880, 80);
    rt.SetSizeDelta({-120, 200});
    EXPECT_VEC(run.RectOf("Row").min - panel.min, 70, 50);
    EXPECT_VEC(run.RectOf("Row").size(), 880, 200);
    rt.SetOffsetMax({-60, 400});  // the lower-left corner stays
    EXPECT_VEC(run.RectOf("Row").min - panel.min, 70, 50);
    EXPECT_VEC(run.RectOf("Row").max - panel.min, 940, 400);
}

TEST(RectTransform, APanelAnchoredHighOnTheScreenFollowsItsHeight) {
    for (int h : {960, 1170}) {
        SCOPED_TRACE(h);
        UIRun run(540, h);
        run.Build(CanvasWith(
            json::array({Element("Caption", json::array({Rect({0.5f, 0.72f}, {620, 130})}))})));
        const float canvasH = h * 2.f;
        EXPECT_VEC(run.RectOf("Caption").center(), 540, 0.72f * canvasH);
        EXPECT_VEC(run.RectOf("Caption").size(), 620, 130);
    }
}

TEST(RectTransform, WritingTheObjectsPositionMovesTheElementByTheChange) {
    UIRun run;
    run.Build(CanvasWith(json::array(
        {Element("Box", json::array({Rect({0.f, 0.f}, {200, 100}, {300, 400}, {0.f, 0.f})}))})));
    run.Frame();
    Object& box = run.Find("Box");
    // The object's local position sits at the pivot, from the canvas's centre.
    EXPECT_VEC(box.localPosition(), 300 - 540, 400 - 960);
    box.SetLocalPosition(box.localPosition() + Vec3{50, -20, 0});
    EXPECT_VEC(run.RectOf("Box").min, 350, 380);
    EXPECT_VEC(run.Get<RectTransform>("Box").anchoredPosition(), 350, 380);
    // A move tween on the object works on UI elements too.
    Tweens::LocalMove(box, Vec2{-540, -960}, 0.2f);
    run.Frames(20);
    EXPECT_VEC(run.RectOf("Box").min, 0, 0);
    EXPECT_VEC(run.RectOf("Box").size(), 200, 100);
}

// The canvas keeps its list of elements between layouts: every change of the hierarchy's
// shape after a layout shows in the next one.
TEST(RectTransform, ElementsAddedMovedGivenARectOrDestroyedShowInTheNextLayout) {
    UIRun run;
    Object& root = run.Build(CanvasWith(json::array(
        {Element("Panel", json::array({Rect({0.f, 0.f}, {400, 300}, {100, 200}, {0.f, 0.f})})),
         Element("Plain", json::array())})));
    run.Frame();
    const Canvas& canvas = *root.GetComponent<Canvas>();
    ASSERT_EQ(canvas.nodes().size(), 0u);

    // A new element under the panel, made and filled in after the layout.
    Object& badge = run.world().CreateObject("Badge", &run.Find("Panel"));
    auto& rt = badge.AddComponent<RectTransform>();
    rt.SetAnchors({0.f, 0.f});
    rt.SetPivot({0.f, 0.f});
    rt.SetSizeDelta({50, 40});
    rt.SetAnchoredPosition({10, 20});
    badge.AddComponent<Image>();
    EXPECT_VEC(run.RectOf("Badge").min, 110, 220);
    ASSERT_EQ(canvas.nodes().size(), 1u);
    EXPECT_EQ(&canvas.nodes()[0].graphic->gameObject(), &badge);

    // Moved to the canvas itself: placed from the canvas's rectangle now.
    badge.SetParent(&root, false);
    EXPECT_VEC(run.RectOf("Badge").min, 10, 20);

    // An object that had no rectangle at the last layout gets one.
    Object& plain = run.Find("Plain");
    auto& late = plain.AddComponent<RectTransform>();
    late.SetAnchors({1.f, 1.f});
    late.SetPivot({1.f, 1.f});
    late.SetSizeDelta({80, 80});
    EXPECT_VEC(run.RectOf("Plain").max, 1080, 1920);

    // Destroyed: no longer drawn.
    run.world().Destroy(badge);
    run.Frame();
    run.ui().Layout();
    EXPECT_EQ(canvas.nodes().size(), 0u);
}

TEST(RectTransform, FitSafeAreaKeepsAGroupClearOfTheNotch) {
    UIRun run;
    run.rt->screen().SetSafeAreaInsets(0, 60, 0, 20);  // pixels at 540 x 960
    run.Build(CanvasWith(json::array({
        Element("Back", json::array({Stretch()})),
        Element("Main", json::array({{{"type", "RectTransform"},
                                      {"anchorMin", {0, 0}},
                                      {"anchorMax", {1, 1}},
                                      {"sizeDelta", {0, 0}},
                                      {"fitSafeArea", true}}})),
    })));
    EXPECT_VEC(run.RectOf("Back").min, 0, 0);
    EXPECT_VEC(run.RectOf("Back").max, 1080, 1920);
    EXPECT_VEC(run.RectOf("Main").min, 0, 40);
    EXPECT_VEC(run.RectOf("Main").max, 1080, 1800);
    const auto& canvas = run.Get<Canvas>("Canvas");
    EXPECT_VEC(canvas.safeArea().min, 0, 40);
    EXPECT_VEC(canvas.safeArea().max, 1080, 1800);
}

TEST(RectTransform, TouchesSeeTheTurnedAndScaledRectangle) {
    UIRun run;
    run.Build(CanvasWith(json::array({ButtonAt("Turned", {0, 0}, {200, 100})})));
    Object& b = run.Find("Turned");
    const Vec2 c = run.CentreOf("Turned");  // (270, 480); half a pixel per unit
    auto hits = [&](Vec2 offsetUnits) {
        return run.ui().Raycast(c + Vec2{offsetUnits.x * 0.5f, -offsetUnits.y * 0.5f}).graphic !=
               nullptr;
    };
    EXPECT_TRUE(hits({90, 0}));
    EXPECT_FALSE(hits({0, 90}));
    b.SetLocalRotation(90.f);
    EXPECT_FALSE(hits({90, 0}));
    EXPECT_TRUE(hits({0, 90}));
    b.SetLocalRotation(0.f);
    b.SetLocalScale({2.f, 2.f});  // about the centre pivot
    EXPECT_TRUE(hits({190, 90}));
    // The layout itself is untouched by the turn and the scale.
    EXPECT_VEC(run.RectOf("Turned").size(), 200, 100);
    b.SetLocalScale({0.f, 0.f});
    EXPECT_FALSE(hits({0, 0}));
}

}  // namespace
