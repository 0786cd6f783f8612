// The controls that move: the scroll view's glide, elastic edges and scroll bar on a
// hand-advanced clock, the slider and the toggle under a finger.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace uitest;

namespace {

/// A 600 x 400 viewport over 1200 units of content, with a scroll bar; content y grows as it
/// scrolls up (0 = its top at the viewport's top).
class ScrollView : public ::testing::Test {
  protected:
    void Make(const std::string& movement) {
        run.Build(CanvasWith(json::array({Element(
            "View",
            json::array({Rect({0.5f, 0.5f}, {600, 400}),
                         {{"type", "Image"}},
                         {{"type", "RectMask"}},
                         {{"type", "ScrollRect"},
                          {"content", "content"},
                          {"movementType", movement},
                          {"verticalScrollbar", "bar"}}}),
            json::array({
                {{"name", "Content"},
                 {"id", "content"},
                 {"components", json::array({Rect({0.5f, 1.f}, {600, 1200}, {}, {0.5f, 1.f})})}},
                {{"name", "Bar"},
                 {"id", "bar"},
                 {"components", json::array({{{"type", "RectTransform"},
                                              {"anchorMin", {1, 0}},
                                              {"anchorMax", {1, 1}},
                                              {"pivot", {1, 0.5}},
                                              {"sizeDelta", {20, 0}}},
                                             {{"type", "Image"}},
                                             {{"type", "Scrollbar"}, {"handleRect", "handle"}}})},
                 {"children",
                  json::array({{{"name", "Handle"},
                                {"id", "handle"},
                                {"components", json::array({Stretch(), {{"type", "Image"}}})}}})}},
            }))})));
        scroll = &run.Get<ScrollRect>("View");
        content = &run.Get<RectTransform>("Content");
        bar = &run.Get<Scrollbar>("Bar");
        run.Frame();
        centre = run.CentreOf("View");
    }
    float y() const { return content->anchoredPosition().y; }

    UIRun run;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
    Vec2 centre;
};

TEST_F(ScrollView, AFlickGlidesOnAndSlowsByTheDecelerationRate) {
    Make("elastic");
    // 100 pixels up in five frames; the first 20 take it past the drag threshold, the other
    // 80 move the content 160 canvas units (half a pixel per unit).
    const Vec2 from = centre + Vec2{0, 50};
    run.Down(from);
    for (int i = 1; i <= 5; ++i) run.Move(from - Vec2{0, 20.f * i});
    EXPECT_NEAR(y(), 160.f, 0.01f);
    run.Up(from - Vec2{0, 100});
    const float released = y();
    run.Frame();
    const float v0 = scroll->velocity().y;
    ASSERT_GT(v0, 100.f);
    EXPECT_GT(y(), released);
    run.Frames(60);  // one second of real time
    EXPECT_NEAR(scroll->velocity().y / v0, 0.135f, 0.01f);
    // It comes to rest, inside the content's range.
    run.Frames(300);
    EXPECT_EQ(scroll->velocity().y, 0.f);
    EXPECT_LE(y(), 800.f + 0.01f);
    // A finger down stops a glide at once.
    scroll->SetNormalizedPosition(1.f, 1);
    run.Drag(centre + Vec2{0, 50}, centre + Vec2{0, -50}, 5);
    run.Frames(3);
    run.Down(centre);
    EXPECT_EQ(scroll->velocity().y, 0.f);
    run.Up(centre);
}

TEST_F(ScrollView, PulledPastAnEdgeItStretchesAndSpringsBack) {
    Make("elastic");
    // 200 canvas units down from the top edge: it follows, less and less.
    run.Down(centre);
    for (int i = 1; i <= 5; ++i) run.Move(centre + Vec2{0, 20.f * i});
    const float stretched = y();
    EXPECT_LT(stretched, -40.f);
    EXPECT_GT(stretched, -200.f);
    // The handle shrinks while the view shows less content.
    EXPECT_LT(bar->size(), 400.f / 1200.f);
    run.Up(centre + Vec2{0, 100});
    for (int i = 0; i < 30; ++i) {  // half a second
        run.Frame();
        EXPECT_LE(y(), 1e-3f) << "no overshoot past the edge, frame " << i;
    }
    EXPECT_NEAR(y(), 0.f, 1e-3f);
    EXPECT_EQ(scroll->velocity().y, 0.f);
    EXPECT_NEAR(bar->size(), 400.f / 1200.f, 1e-4f);
    EXPECT_NEAR(bar->value(), 1.f, 1e-4f);  // the top is in view
}

TEST_F(ScrollView, AClampedViewStopsAtItsEdges) {
    Make("clamped");
    run.Drag(centre, centre + Vec2{0, 100}, 5);
    EXPECT_NEAR(y(), 0.f, 1e-3f);
    run.Drag(centre, centre + Vec2{0, -400}, 8);
    run.Frames(120);
    EXPECT_NEAR(y(), 800.f, 0.01f);
}

TEST_F(ScrollView, TheScrollBarFollowsAndDrivesTheContent) {
    Make("elastic");
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.f, 1e-4f);
    scroll->SetNormalizedPosition(0.f, 1);  // the bottom in view
    EXPECT_NEAR(y(), 800.f, 0.01f);
    run.Frame();
    EXPECT_NEAR(bar->value(), 0.f, 1e-4f);
    scroll->SetNormalizedPosition(0.25f, 1);
    EXPECT_NEAR(y(), 600.f, 0.01f);
    // Dragging the handle by a third of the free track moves the content by a third of its
    // hidden part.
    run.Frame();
    const Vec2 handle = run.CentreOf("Handle");
    const float free = 400.f * (1.f - 400.f / 1200.f) * 0.5f;  // pixels
    run.Drag(handle, handle - Vec2{0, free / 3.f}, 4);
    EXPECT_NEAR(bar->value(), 0.25f + 1.f / 3.f, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f + 1.f / 3.f, 0.01f);
    EXPECT_NEAR(y(), 800.f * (1.f - (0.25f + 1.f / 3.f)), 8.f);
}

TEST(Slider, TapOnTheTrackOrDragTheHandle) {
    UIRun run;
    run.Build(CanvasWith(
        json::array({Element("Slider",
                             json::array({Rect({0.5f, 0.5f}, {800, 80}),
                                          {{"type", "Image"}},
                                          {{"type", "Slider"},
                                           {"fillRect", "fill"},
                                           {"handleRect", "handle"},
                                           {"minValue", 0},
                                           {"maxValue", 10},
                                           {"wholeNumbers", true},
                                           {"value", 2}}}),
                             json::array({
                                 {{"name", "Fill"},
                                  {"id", "fill"},
                                  {"components", json::array({Stretch(), {{"type", "Image"}}})}},
                                 {{"name", "Handle"},
                                  {"id", "handle"},
                                  {"components", json::array({{{"type", "RectTransform"},
                                                               {"anchorMin", {0, 0}},
                                                               {"anchorMax", {0, 1}},
                                                               {"sizeDelta", {60, 0}}},
                                                              {{"type", "Image"}}})}},
                             }))})));
    auto& slider = run.Get<Slider>("Slider");
    std::vector<float> heard;
    Connection c = slider.onValueChanged.Connect([&](float v) { heard.push_back(v); });
    run.Frame();
    // The value placed fill and handle.
    EXPECT_NEAR(run.RectOf("Fill").size().x, 160.f, 0.01f);
    EXPECT_NEAR(run.RectOf("Handle").center().x, 140.f + 160.f, 0.01f);
    const Vec2 mid = run.CentreOf("Slider");  // 400 units from either end
    run.Tap(mid + Vec2{0.5f * 300.f, 0});     // 700 of 800 units: 8.75, a whole 9
    EXPECT_EQ(slider.value(), 9.f);
    // Grabbed off its centre, the handle keeps the finger's offset while dragged.
    const Vec2 handle = run.CentreOf("Handle") + Vec2{10, 0};
    run.Drag(handle, handle - Vec2{0.5f * 240.f, 0}, 4);  // 720 - 240 units: 6
    EXPECT_EQ(slider.value(), 6.f);
    run.Drag(handle, handle + Vec2{400, 0}, 2);  // past the end
    EXPECT_EQ(slider.value(), 10.f);
    EXPECT_EQ(heard.front(), 9.f);
    EXPECT_EQ(heard.back(), 10.f);
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]);
    slider.interactable = false;
    run.Tap(mid);
    EXPECT_EQ(slider.value(), 10.f);
}

TEST(Toggle, AClickFlipsItAndTheCheckmarkFades) {
    UIRun run;
    run.Build(CanvasWith(json::array({Element(
        "Box",
        json::array({Rect({0.5f, 0.5f}, {100, 100}),
                     {{"type", "Image"}},
                     {{"type", "Toggle"}, {"isOn", false}, {"graphic", "mark"}}}),
        json::array({{{"name", "Mark"},
                      {"id", "mark"},
                      {"components", json::array({Stretch(10), {{"type", "Image"}}})}}}))})));
    auto& toggle = run.Get<Toggle>("Box");
    auto& mark = run.Get<Image>("Mark");
    std::vector<bool> heard;
    Connection c = toggle.onValueChanged.Connect([&](bool v) { heard.push_back(v); });
    run.Frame();
    EXPECT_EQ(mark.fade, 0.f);
    // A tap on the checkmark itself counts for the toggle above it.
    run.Tap(run.CentreOf("Mark"));
    EXPECT_TRUE(toggle.isOn);
    run.Frames(15);
    EXPECT_EQ(mark.fade, 1.f);
    run.Tap(run.CentreOf("Box"));
    EXPECT_FALSE(toggle.isOn);
    toggle.SetIsOn(true, false);  // from code, silently
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
