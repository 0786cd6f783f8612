// Who gets a touch: the top-most touch target, handled by the control above it; clicks need
// the press and the release on the same control; groups block or let through; disabled
// controls take touches without clicking; whatever the UI takes never reaches the level.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

namespace {

/// Two buttons left and right of the centre, counting their clicks.
class TwoButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        run.Build(CanvasWith(json::array({ButtonAt("A", {-250, 0}), ButtonAt("B", {250, 0})})));
        a = &run.Get<Button>("A");
        b = &run.Get<Button>("B");
        ca = a->onClick.Connect([this] { ++clicksA; });
        cb = b->onClick.Connect([this] { ++clicksB; });
        run.Frame();
        pa = run.CentreOf("A");
        pb = run.CentreOf("B");
    }
    UIRun run;
    Button *a = nullptr, *b = nullptr;
    Connection ca, cb;
    int clicksA = 0, clicksB = 0;
    Vec2 pa, pb;
    const Vec2 empty{270, 200};
};

TEST_F(TwoButtons, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    struct Case {
        const char* path;  // down at the first place, moves, up at the last: A, B or . (empty)
        int a, b, levelTouches;
        const char* what;
    };
    const Case cases[] = {
        {"AA", 1, 0, 0, "down and up on A"},
        {"AB", 0, 0, 0, "down on A, up on B"},
        {"A.A", 1, 0, 0, "off and back on before the up"},
        {"A.", 0, 0, 0, "released off the button"},
        {".A", 0, 0, 1, "pressed outside, released on A"},
    };
    auto at = [&](char c) { return c == 'A' ? pa : c == 'B' ? pb : empty; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicksA = clicksB = 0;
        run.level->downs = run.level->ups = 0;
        const std::string path = c.path;
        run.Down(at(path.front()));
        for (std::size_t i = 1; i < path.size(); ++i) run.Move(at(path[i]));
        run.Up(at(path.back()));
        EXPECT_EQ(clicksA, c.a);
        EXPECT_EQ(clicksB, c.b);
        EXPECT_EQ(run.level->downs, c.levelTouches);
        EXPECT_EQ(run.level->ups, c.levelTouches);
    }
}

TEST_F(TwoButtons, ThePressedLookHoldsWhileTheFingerIsOverTheButton) {
    run.Down(pa);
    run.Frames(12);
    EXPECT_TRUE(a->isPressed());
    EXPECT_NEAR(a->stateScale(), a->pressedScale, 1e-3f);
    EXPECT_NEAR(a->stateTint().r, a->pressedColor.r, 1e-2f);
    run.Move(empty);
    run.Frames(12);
    EXPECT_FALSE(a->isPressed());
    EXPECT_NEAR(a->stateScale(), 1.f, 1e-3f);
    run.Move(pa);
    EXPECT_TRUE(a->isPressed());
    run.Up(pa);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(TwoButtons, ATouchTheUITakesNeverReachesTheLevel) {
    run.Down(pa);
    run.Frames(5);
    run.Up(pa);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(run.level->downs, 0);
    EXPECT_EQ(run.level->heldFrames, 0);
    EXPECT_EQ(run.level->ups, 0);
    EXPECT_TRUE(run.rt->input().pointerTaken());  // the release frame is still the UI's
    run.Frame();
    EXPECT_FALSE(run.rt->input().pointerTaken());
    // A touch on no touch target is the level's, down, held and up.
    run.Down(empty);
    run.Frames(5);
    run.Up(empty);
    EXPECT_EQ(run.level->downs, 1);
    EXPECT_GE(run.level->heldFrames, 5);
    EXPECT_EQ(run.level->ups, 1);
}

TEST_F(TwoButtons, ADisabledButtonTakesTheTouchButNoClick) {
    a->interactable = false;
    run.Frames(12);
    EXPECT_NEAR(a->stateTint().a, a->disabledColor.a, 1e-2f);  // its disabled look
    run.Tap(pa);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(run.level->downs, 0);  // still the UI's touch
    a->interactable = true;
    run.Tap(pa);
    EXPECT_EQ(clicksA, 1);
    // Hidden or switched off, it is no touch target at all.
    run.Find("A").SetActive(false);
    run.Tap(pa);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(run.level->downs, 1);
}

TEST(CanvasGroupTouches, ABlockingGroupTakesTheTouchFromTheButtonsUnderIt) {
    UIRun run;
    run.Build(CanvasWith(json::array({
        ButtonAt("Under", {0, 0}),
        Element("Plate", json::array({Stretch(),
                                      {{"type", "Image"}, {"color", "#00000080"}},
                                      {{"type", "CanvasGroup"}, {"interactable", false}}})),
    })));
    int clicks = 0;
    Connection c = run.Get<Button>("Under").onClick.Connect([&] { ++clicks; });
    const Vec2 p = run.CentreOf("Under");
    run.Tap(p);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(run.level->downs, 0);
    // A plate that lets touches through passes them on.
    auto& group = run.Get<CanvasGroup>("Plate");
    group.SetBlocksRaycasts(false);
    run.Tap(p);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(run.level->downs, 0);
    // Nothing left to take it: the level's.
    run.Find("Under").SetActive(false);
    run.Tap(p);
    EXPECT_EQ(run.level->downs, 1);
}

TEST(CanvasGroupTouches, AGroupThatIsNotInteractableDisablesTheControlsUnderIt) {
    UIRun run;
    run.Build(CanvasWith(json::array({Element(
        "Box", json::array({Stretch(), {{"type", "CanvasGroup"}, {"interactable", false}}}),
        json::array({Element("Inner",
                             json::array({Stretch(),
                                          {{"type", "CanvasGroup"}, {"ignoreParentGroups", true}}}),
                             json::array({ButtonAt("Free", {0, 300})})),
                     ButtonAt("Held", {0, -300})}))})));
    int free = 0, held = 0;
    Connection c1 = run.Get<Button>("Free").onClick.Connect([&] { ++free; });
    Connection c2 = run.Get<Button>("Held").onClick.Connect([&] { ++held; });
    run.Tap(run.CentreOf("Held"));
    run.Tap(run.CentreOf("Free"));
    EXPECT_EQ(held, 0);
    EXPECT_EQ(free, 1);  // a group ignoring its parents stops the chain
    EXPECT_FALSE(run.Get<Button>("Held").IsInteractable());
}

TEST(CanvasGroupTouches, AlphaMultipliesDownTheHierarchy) {
    UIRun run;
    run.Build(CanvasWith(json::array({Element(
        "Outer", json::array({Stretch(), {{"type", "CanvasGroup"}, {"alpha", 0.5}}}),
        json::array({Element(
            "Inner", json::array({Stretch(), {{"type", "CanvasGroup"}, {"alpha", 0.5}}}),
            json::array({Element(
                "Dot", json::array({Rect({0.5f, 0.5f}, {10, 10}),
                                    {{"type", "Image"}, {"color", "#FFFFFFCC"}}}))}))}))})));
    run.ui().Layout();
    const auto& nodes = run.Get<Canvas>("Canvas").nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_NEAR(nodes[0].tint.a, 0.25f, 1e-5f);
}

TEST(ScrollTouches, ADragThatBecomesAScrollDoesNotClick) {
    UIRun run;
    run.Build(CanvasWith(json::array(
        {Element("View",
                 json::array({Rect({0.5f, 0.5f}, {600, 400}),
                              {{"type", "Image"}},
                              {{"type", "RectMask"}},
                              {{"type", "ScrollRect"}, {"content", "Canvas/View/Content"}}}),
                 json::array({Element(
                     "Content", json::array({Rect({0.5f, 1.f}, {600, 1200}, {}, {0.5f, 1.f})}),
                     json::array({ButtonAt("Item", {0, 400}), ButtonAt("Deep", {0, -300})}))}))})));
    int clicks = 0, deep = 0;
    Connection c = run.Get<Button>("Item").onClick.Connect([&] { ++clicks; });
    Connection d = run.Get<Button>("Deep").onClick.Connect([&] { ++deep; });
    const Vec2 item = run.CentreOf("Item");
    // A wobble under the drag threshold is still a tap.
    run.Down(item);
    run.Move(item + Vec2{0, -4});
    run.Up(item + Vec2{0, -4});
    EXPECT_EQ(clicks, 1);
    // A drag scrolls the content and clicks nothing.
    run.Drag(item, item + Vec2{0, -60}, 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(run.Get<Button>("Item").isPressed());
    EXPECT_GT(std::abs(run.Get<RectTransform>("Content").anchoredPosition().y), 50.f);
    EXPECT_EQ(run.level->downs, 0);
    // The content outside the viewport cannot be touched through the mask.
    run.Frames(60);
    run.Get<RectTransform>("Content").SetAnchoredPosition({0, 0});
    const Vec2 hidden = run.CentreOf("Deep");  // below the viewport's bottom edge
    ASSERT_GT(hidden.y, run.CentreOf("View").y + 100.f * 0.5f);
    run.Tap(hidden);
    EXPECT_EQ(deep, 0);
    EXPECT_EQ(run.level->downs, 1);
}

}  // namespace

namespace {

TEST(CanvasOrder, TheHigherSortingOrderDrawsLastAndTakesTheTouch) {
    UIRun run;
    // The first canvas made sorts above the second.
    json top = CanvasWith(json::array({ButtonAt("Top", {0, 0})}));
    top["name"] = "TopCanvas";
    top["components"][0]["sortingOrder"] = 1;
    json under = CanvasWith(json::array({ButtonAt("Under", {0, 0})}));
    run.Build(top);
    run.Build(under);
    int topClicks = 0, underClicks = 0;
    Connection a = run.Get<Button>("Top").onClick.Connect([&] { ++topClicks; });
    Connection b = run.Get<Button>("Under").onClick.Connect([&] { ++underClicks; });
    run.Tap(run.CentreOf("Top"));
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(underClicks, 0);
    ASSERT_EQ(run.ui().canvases().size(), 2u);
    EXPECT_EQ(&run.ui().canvases().back()->gameObject(), &run.Find("TopCanvas"));
    // Switched off, the top canvas neither draws nor takes touches.
    run.Find("TopCanvas").SetActive(false);
    run.Tap(run.CentreOf("Under"));
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(run.ui().canvases().size(), 1u);
}

}  // namespace
