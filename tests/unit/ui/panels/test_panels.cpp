// The panel framework on a real canvas run headless: a pop-up with a back plate and a scale
// animation under a controller, a fading and a sliding panel, driven by a hand-advanced
// clock and a finger in window pixels.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/panels/PanelComponents.h"
#include "src/ui/panels/UIFadePanel.h"
#include "src/ui/panels/UIPanelBaseWithBackPlate.h"
#include "src/ui/panels/UIPanelCtrlBase.h"
#include "src/ui/panels/UIScalePanel.h"
#include "src/ui/panels/UISlidePanel.h"
#include "tests/unit/engine/ui/UITestSupport.h"

namespace {

using namespace uitest;
using engine::Vec2;

// Drives pop-ups, slides and fades from JSON screens through opening and closing, and checks what
// shows, what takes touches and what the controller is told at each stage. Each test registers the
// panel types, builds a screen, then steps the clock by frames, 60 to a second, so that it can
// look in the middle of an animation and after its end. Most pop-up tests share one screen, in
// which the panel, its plate, its box and its controller refer to each other by id. Objects are
// looked up by name, and a missing one throws and so fails the test.
class PlatePanel : public UIPanelBaseWithBackPlate {
    ZORVIK_COMPONENT(PlatePanel)
};

// Adds nothing to its base, and so stands for a panel with neither a plate nor, unless one is
// given, a controller or an animation.
class PlainPanel : public UIPanelSubscribeBase {
    ZORVIK_COMPONENT(PlainPanel)
};

/// Counts how often the last open panel closed.
class CountingCtrl : public UIPanelCtrlBase {
    ZORVIK_COMPONENT(CountingCtrl)
  public:
    int zeroOpen = 0;
    void OnZeroPanelOpen() override { ++zeroOpen; }
};

/// The object named `name`, inactive ones included.
engine::Object& Obj(UIRun& run, const std::string& name) {
    // The first match in the world's order wins, so names have to be unique within a screen.
    // Destroyed objects may still be in the list and are passed over.
    for (auto& o : run.world().objects())
        if (!o->IsDestroyed() && o->name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

// Returns a reference, so a test can use the result without a null check; a missing component
// throws with the object's name.
template <class T>
T& Comp(UIRun& run, const std::string& name) {
    T* c = Obj(run, name).GetComponent<T>();
    if (!c) throw std::runtime_error(name + " lacks a component");
    return *c;
}

// Takes the element by value: the caller's JSON stays as it was, and the marked copy is returned.
json Inactive(json o) {
    o["active"] = false;
    return o;
}

/// A canvas with a full-screen button under a pop-up: the pop-up's plate, and its box that
/// grows in over `seconds` (a scale animation on the box, told to the pop-up when it ends).
json PopupScreen(float seconds = 0.5f) {
    json plate = Inactive(
        Element("Plate", json::array({Stretch(), {{"type", "Image"}, {"color", "#00000099"}}})));
    json box = Inactive(Element("Box", json::array({Rect({0.5f, 0.5f}, {600, 400}),
                                                    {{"type", "Image"}},
                                                    {{"type", "UIScalePanel"},
                                                     {"_panelBase", "popup"},
                                                     {"timeDuration", seconds},
                                                     {"_easeOnOpen", "OutBack"}}})));
    // The id is what the pop-up's myPanel, openAnimation and closeAnimation name; the box in turn
    // names the pop-up as its _panelBase.
    box["id"] = "box";
    json popup = Element("Popup",
                         json::array({Stretch(),
                                      {{"type", "PlatePanel"},
                                       {"myPanel", "box"},
                                       {"backPlate", "plate"},
                                       {"myCtrl", "ctrl"},
                                       {"openAnimation", "box"},
                                       {"closeAnimation", "box"}}}),
                         json::array({plate, box}));
    popup["id"] = "popup";
    // The pop-up holds its own copy of the plate's JSON by now, so the id has to be set on that
    // copy. Setting it on the local plate here would change nothing on the screen.
    popup["children"][0]["id"] = "plate";
    json ctrl = Element("Ctrl", json::array({{{"type", "CountingCtrl"}}}));
    ctrl["id"] = "ctrl";
    json under =
        Element("Under", json::array({Stretch(), {{"type", "Image"}}, {{"type", "Button"}}}));
    // The order counts: the pop-up comes last and so lies over the button, and the safe area test
    // reaches it as child 2.
    return CanvasWith(json::array({under, ctrl, popup}));
}

class Panels : public ::testing::Test {
  protected:
    // Call it before Build, since the screens name these component types in their JSON.
    void Use(UIRun& run) {
        RegisterPanelComponents(run.rt->registry());
        run.rt->registry().Register<PlatePanel>();
        run.rt->registry().Register<PlainPanel>();
        run.rt->registry().Register<CountingCtrl>();
    }
};

TEST_F(Panels, OpensWhenItsAnimationEndsAndTellsTheControllerAtTheStart) {
    UIRun run;
    Use(run);
    run.Build(PopupScreen());
    auto& popup = Comp<PlatePanel>(run, "Popup");
    auto& ctrl = Comp<CountingCtrl>(run, "Ctrl");
    // The second Init below repeats this one with the same controller, and the panel must still be
    // listed once.
    popup.Init(&ctrl);
    ASSERT_EQ(ctrl.AllPanel().size(), 1u);
    popup.Init(&ctrl);
    EXPECT_EQ(ctrl.AllPanel().size(), 1u) << "registered once";

    popup.OpenPanel();
    EXPECT_EQ(ctrl.OpeningPanel().size(), 1u) << "told when the animation starts";
    run.Frames(15);  // 0.25 s of 0.5
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(Obj(run, "Box").activeSelf());
    const float midScale = Obj(run, "Box").localScale().x;
    EXPECT_GT(midScale, 0.1f);
    // 35 frames in all are about 0.58 s, past the 0.5 s animation, so the scale has to be exactly
    // 1 and no longer on its way.
    run.Frames(20);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_FLOAT_EQ(Obj(run, "Box").localScale().x, 1.f);
    EXPECT_FLOAT_EQ(Comp<engine::CanvasGroup>(run, "Plate").alpha(), 1.f);

    popup.ClosePanel();
    EXPECT_TRUE(popup.IsOpen()) << "open until the closing ends";
    EXPECT_EQ(ctrl.zeroOpen, 1) << "told when the closing starts";
    // The count of zero calls is checked again after the closing has run out, because the end of
    // the animation must not tell the controller a second time.
    run.Frames(35);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(Obj(run, "Box").activeSelf());
    EXPECT_FALSE(Obj(run, "Plate").activeSelf());
    EXPECT_EQ(ctrl.zeroOpen, 1);
}

// The controller's list holds requests, not distinct panels. Two opens of one panel make two
// entries, and it takes two closes to empty the list.
TEST_F(Panels, OpeningAnOpenPanelPlaysNothingButIsListedAgain) {
    UIRun run;
    Use(run);
    run.Build(PopupScreen());
    auto& popup = Comp<PlatePanel>(run, "Popup");
    auto& ctrl = Comp<CountingCtrl>(run, "Ctrl");
    popup.Init(&ctrl);
    popup.OpenPanel();
    run.Frames(40);
    ASSERT_TRUE(popup.IsOpen());

    popup.OpenPanel();
    run.Frame();
    EXPECT_FLOAT_EQ(Obj(run, "Box").localScale().x, 1.f) << "no second animation";
    EXPECT_EQ(ctrl.OpeningPanel().size(), 2u);
    popup.ClosePanel();
    EXPECT_EQ(ctrl.OpeningPanel().size(), 1u);
    EXPECT_EQ(ctrl.zeroOpen, 0) << "one entry is still open";
    // No frame has passed since the first close, so the panel's closing animation has not ended
    // yet, but the request still takes the last entry off the list.
    popup.ClosePanel();
    EXPECT_EQ(ctrl.zeroOpen, 1);
}

// A close in the middle of an opening does not turn the animation round: the box goes on to fully
// open, while the plate is let go. The two end in different states, the box active and the plate
// not.
TEST_F(Panels, ClosingDuringTheOpeningLeavesThePanelToOpenButLetsThePlateGo) {
    UIRun run;
    Use(run);
    run.Build(PopupScreen());
    auto& popup = Comp<PlatePanel>(run, "Popup");
    popup.OpenPanel();
    // 10 frames are about 0.17 s of the 0.5 s opening, so the close falls well inside it.
    run.Frames(10);
    popup.ClosePanel();
    EXPECT_FALSE(Comp<engine::CanvasGroup>(run, "Plate").blocksRaycasts())
        << "the plate stops taking touches at once";
    run.Frames(40);
    EXPECT_TRUE(popup.IsOpen()) << "the opening tween went on to its end";
    EXPECT_TRUE(Obj(run, "Box").activeSelf());
    EXPECT_FALSE(Obj(run, "Plate").activeSelf());
}

TEST_F(Panels, ThePlateSwallowsTouchesWhileShown) {
    UIRun run;
    Use(run);
    // With 0.1 s animations, the 10 frames run after each call, about 0.17 s, are enough to finish
    // opening or closing.
    run.Build(PopupScreen(0.1f));
    int clicks = 0;
    engine::Connection c = Comp<engine::Button>(run, "Under").onClick.Connect([&] { ++clicks; });
    auto& popup = Comp<PlatePanel>(run, "Popup");
    const Vec2 corner{40, 40};  // outside the box, on the plate
    // The tap before opening proves that the button can be reached at this point, so a missing
    // click later is the plate's doing. At half scale the 600 x 400 box covers x 120 to 420 and y
    // 380 to 580 of the 540 x 960 window, well away from (40, 40).
    run.Tap(corner);
    ASSERT_EQ(clicks, 1);
    popup.OpenPanel();
    run.Frames(10);
    run.Tap(corner);
    EXPECT_EQ(clicks, 1) << "the plate took the tap";
    EXPECT_EQ(run.level->downs, 0);
    popup.ClosePanel();
    run.Frames(10);
    run.Tap(corner);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Panels, ThePlateCoversTheScreenAndNeverShrinksBelowTheReference) {
    struct Case {
        const char* what;
        int w, h;
        // The plate's expected size in canvas units, not window pixels.
        Vec2 size;
    };
    // The canvas is 1080 units wide in each case. At 540 pixels a pixel is 2 units, so a height of
    // 1170 becomes 2340; at 360 pixels it is 3 units, so 640 becomes 1920.
    const Case cases[] = {
        {"phone 9:16", 540, 960, {1080, 1920}},
        {"tall phone", 540, 1170, {1080, 2340}},
        {"reference", 1080, 1920, {1080, 1920}},
        {"small phone", 360, 640, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIRun run(c.w, c.h);
        Use(run);
        run.Build(PopupScreen(0.1f));
        Comp<PlatePanel>(run, "Popup").OpenPanel();
        run.Frames(10);
        const engine::UIRect plate = run.RectOf("Plate");
        EXPECT_NEAR(plate.size().x, c.size.x, 0.5f);
        EXPECT_NEAR(plate.size().y, c.size.y, 0.5f);
        EXPECT_GE(plate.size().x, 1080.f);
        EXPECT_GE(plate.size().y, 1920.f);
    }
}

TEST_F(Panels, ThePlateStaysCentredUnderAParentInsetFromTheNotch) {
    UIRun run(540, 1170);
    // At 2 units a pixel, the 60 pixels take 120 units off the top, which leaves the pop-up's
    // upper edge near 2220 of 2340. That is below the limit of 2240 checked further down.
    run.rt->screen().SetSafeAreaInsets(0, 60, 0, 0);
    Use(run);
    json screen = PopupScreen(0.1f);
    // Child 2 is the pop-up in the order PopupScreen returns, and component 0 is its stretched
    // rectangle. Changing either order there would put the flag on another element.
    screen["children"][2]["components"][0]["fitSafeArea"] = true;
    run.Build(screen);
    Comp<PlatePanel>(run, "Popup").OpenPanel();
    run.Frames(10);
    ASSERT_LT(run.RectOf("Popup").max.y, 2340.f - 100.f) << "the parent is inset";
    // The plate is a child of the inset pop-up and still has to reach from 0 to 2340, so it cannot
    // simply fill its parent.
    const engine::UIRect plate = run.RectOf("Plate");
    EXPECT_NEAR(plate.min.y, 0.f, 0.5f);
    EXPECT_NEAR(plate.max.y, 2340.f, 0.5f);
}

TEST_F(Panels, ClosingWithoutAControllerTellsNobody) {
    UIRun run;
    Use(run);
    run.Build(CanvasWith(json::array({Element(
        "Plain", json::array({Rect({0.5f, 0.5f}, {300, 300}), {{"type", "PlainPanel"}}}))})));
    auto& plain = Comp<PlainPanel>(run, "Plain");
    // The JSON gives no myPanel, so the panel is told to show and hide its own object. With no
    // animation set, opening and closing take effect at once, and no frame is run between the
    // calls and the checks.
    plain.myPanel = &Comp<engine::RectTransform>(run, "Plain");
    plain.OpenPanel();
    EXPECT_TRUE(plain.IsOpen());
    plain.ClosePanel();
    EXPECT_FALSE(plain.IsOpen());
    EXPECT_FALSE(Obj(run, "Plain").activeSelf());
}

TEST_F(Panels, TheControllerListsOpenRequestsAndCallsZeroOnlyWhenTheLastCloses) {
    UIRun run;
    Use(run);
    run.Build(PopupScreen());
    auto& ctrl = Comp<CountingCtrl>(run, "Ctrl");
    auto& a = Comp<PlatePanel>(run, "Popup");
    // The second panel is needed just as another entry in the list, so it can sit on the
    // controller's own object.
    PlainPanel& b = Obj(run, "Ctrl").AddComponent<PlainPanel>();
    ctrl.OnPanelClose(a);
    EXPECT_EQ(ctrl.zeroOpen, 0) << "nothing open: nothing to close";
    // The list becomes a, b, a. Closing a leaves b, a; closing b leaves a; the second close of b
    // finds nothing; the last close of a empties the list and makes the one zero call.
    ctrl.OnPanelOpen(a);
    ctrl.OnPanelOpen(b);
    ctrl.OnPanelOpen(a);
    EXPECT_TRUE(ctrl.IsOpeningPanel());
    ctrl.OnPanelClose(a);
    ASSERT_EQ(ctrl.OpeningPanel().size(), 2u);
    EXPECT_EQ(ctrl.OpeningPanel()[0], &b) << "the first entry of the panel went";
    ctrl.OnPanelClose(b);
    ctrl.OnPanelClose(b);  // not listed any more: nothing
    EXPECT_EQ(ctrl.zeroOpen, 0);
    ctrl.OnPanelClose(a);
    EXPECT_EQ(ctrl.zeroOpen, 1);
    EXPECT_FALSE(ctrl.IsOpeningPanel());
}

TEST_F(Panels, ASlideWithDirectionNoneStartsAtItsOffset) {
    struct Case {
        const char* what;
        const char* direction;
        Vec2 offset;
        // Where the panel is put as the opening begins, and where the closing has to leave it. It
        // is the distance for the direction plus the offset: right with (0, 50) gives (1080 + 0, 0
        // + 50).
        Vec2 start;
    };
    // The canvas is 1080 x 1920 at 540 x 960; the panel sits at (0, 0).
    const Case cases[] = {
        {"none, no offset: it does not move", "None", {0, 0}, {0, 0}},
        {"none with an offset", "None", {0, -300}, {0, -300}},
        {"down: a canvas height below", "Down", {0, 0}, {0, -1920}},
        {"right with an offset", "Right", {0, 50}, {1080, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIRun run;
        Use(run);
        json slide =
            Inactive(Element("Slide", json::array({Rect({0.5f, 0.5f}, {400, 200}),
                                                   {{"type", "Image"}},
                                                   {{"type", "UISlidePanel"},
                                                    {"_slideDirection", c.direction},
                                                    {"_closePosOffset", {c.offset.x, c.offset.y}},
                                                    {"timeDuration", 0.5}}})));
        run.Build(CanvasWith(json::array({slide})));
        auto& anim = Comp<UISlidePanel>(run, "Slide");
        auto& rt = Comp<engine::RectTransform>(run, "Slide");
        // The animation is called directly, with no panel around it, so it has to make the
        // inactive object active itself.
        anim.OpenPanelAnimation();
        EXPECT_EQ(rt.anchoredPosition(), c.start);
        EXPECT_TRUE(Obj(run, "Slide").activeSelf());
        // 35 frames are about 0.58 s, enough for the 0.5 s slide; the same goes for the way back.
        run.Frames(35);
        EXPECT_NEAR(rt.anchoredPosition().x, 0.f, 1e-3f);
        EXPECT_NEAR(rt.anchoredPosition().y, 0.f, 1e-3f);
        anim.CloseAnimation();
        run.Frames(35);
        EXPECT_EQ(rt.anchoredPosition(), c.start);
        EXPECT_TRUE(Obj(run, "Slide").activeSelf()) << "a slide leaves its panel active";
    }
}

TEST_F(Panels, AFadeRunsItsCallbacksAndEndsAtItsAlphas) {
    UIRun run;
    Use(run);
    json fade = Inactive(Element("Fade", json::array({Rect({0.5f, 0.5f}, {400, 200}),
                                                      {{"type", "Image"}},
                                                      {{"type", "UIFadePanel"},
                                                       {"_openAlphaOffest", 0.8},
                                                       {"timeDuration", 0.3}}})));
    run.Build(CanvasWith(json::array({fade})));
    auto& anim = Comp<UIFadePanel>(run, "Fade");
    std::vector<std::string> order;
    // The empty second entry checks that a list with a null callback in it is run through without
    // harm.
    anim.callbackOnOpens_ = {[&] { order.push_back("open"); }, nullptr};
    anim.callbackOnCloses_ = {[&] { order.push_back("close"); }};
    anim.OpenPanelAnimation();
    // The JSON gives the object no CanvasGroup, so the opening has to supply one before its first
    // frame.
    ASSERT_NE(anim.canvasGroup_, nullptr) << "added to the faded object";
    EXPECT_FLOAT_EQ(anim.canvasGroup_->alpha(), 0.f);
    // About 0.17 s of 0.3, so the alpha is between its two ends; 15 more frames take it past the
    // end.
    run.Frames(10);
    EXPECT_GT(anim.canvasGroup_->alpha(), 0.f);
    EXPECT_LT(anim.canvasGroup_->alpha(), 0.8f);
    run.Frames(15);
    EXPECT_FLOAT_EQ(anim.canvasGroup_->alpha(), 0.8f);
    anim.OpenPanelAnimation();  // open already (no panel base: its object is active)
    EXPECT_FLOAT_EQ(anim.canvasGroup_->alpha(), 0.8f);
    anim.CloseAnimation();
    run.Frames(25);
    EXPECT_FALSE(Obj(run, "Fade").activeSelf());
    // Opening was asked for twice, but its callback ran once, as the second call found the object
    // already open.
    EXPECT_EQ(order, (std::vector<std::string>{"open", "close"}));
}

}  // namespace
