// A canvas keeps its layout until something it read changed: every kind of change an element
// can take after a layout must show in the next one, whoever made it.
#include <gtest/gtest.h>

#include <functional>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace uitest;

namespace {

// A panel with a transparency group, holding a box and a button, laid out once.
struct Laid {
    UIRun run;
    Canvas* canvas = nullptr;
    Laid() {
        // The panel is centred on a canvas 1080 units wide, so it runs from x = 140 to 940 and the
        // box's centre starts at 540; the cases count from these numbers.
        Object& root = run.Build(CanvasWith(json::array({Element(
            "Panel", json::array({Rect({0.5f, 0.5f}, {800, 800}), {{"type", "CanvasGroup"}}}),
            json::array({Element("Box", json::array({Rect({0.5f, 0.5f}, {200, 100}, {0, 200}),
                                                     {{"type", "Image"}}})),
                         ButtonAt("Press", {0, -200})}))})));
        canvas = root.GetComponent<Canvas>();
        // Gives the canvas a finished layout to keep. Without it the changes would go into the
        // first layout and the cases would show nothing.
        run.Frame();
    }
    // Searches the nodes the last layout left and does not lay out itself, so call Layout() first
    // after a change. Null means the object has no node there. The pointer goes into the canvas's
    // own list, so fetch it again after a layout.
    const UINode* NodeOf(const std::string& name) const {
        for (const UINode& n : canvas->nodes())
            if (n.graphic->gameObject().name() == name) return &n;
        return nullptr;
    }
};

TEST(Relayout, EveryChangeOfAnElementShowsInTheNextLayout) {
    struct Case {
        const char* what;
        std::function<void(Laid&)> change;
        std::function<void(Laid&)> expect;
    };
    const Case cases[] = {
        {"moved by its anchored position",
         [](Laid& l) {
             l.run.Get<RectTransform>("Box").SetAnchoredPosition({100, 200});
         },
         [](Laid& l) { EXPECT_FLOAT_EQ(l.run.RectOf("Box").center().x, 540 + 100); }},
        {"resized",
         [](Laid& l) {
             l.run.Get<RectTransform>("Box").SetSizeDelta({300, 100});
         },
         [](Laid& l) { EXPECT_FLOAT_EQ(l.run.RectOf("Box").size().x, 300); }},
        {"re-anchored",
         [](Laid& l) {
             auto& rt = l.run.Get<RectTransform>("Box");
             // The anchored x stays 0 through both setters, so the box's left edge lands on the
             // panel's: 540 - 400 = 140.
             rt.SetAnchors({0.f, 0.f});
             rt.SetPivot({0.f, 0.f});
         },
         [](Laid& l) { EXPECT_FLOAT_EQ(l.run.RectOf("Box").min.x, 140); }},
        {"its object moved by code",
         [](Laid& l) {
             Object& box = l.run.Find("Box");
             // Goes round the RectTransform: the layout has to take the move over, not put the box
             // back where its anchored position had it.
             box.SetLocalPosition(box.localPosition() + Vec3{30, 0, 0});
         },
         [](Laid& l) { EXPECT_FLOAT_EQ(l.run.RectOf("Box").center().x, 540 + 30); }},
        {"scaled",
         [](Laid& l) {
             l.run.Find("Box").SetLocalScale({2.f, 2.f});
         },
         [](Laid& l) {
             l.run.ui().Layout();
             EXPECT_FLOAT_EQ(l.NodeOf("Box")->toCanvas.a, 2.f);
         }},
        {"its group faded", [](Laid& l) { l.run.Get<CanvasGroup>("Panel").SetAlpha(0.25f); },
         [](Laid& l) {
             l.run.ui().Layout();
             // The node's tint takes in the alpha of the panel's group, though the group sits on
             // the parent and not on the box.
             EXPECT_FLOAT_EQ(l.NodeOf("Box")->tint.a, 0.25f);
         }},
        {"its group lets touches through",
         [](Laid& l) { l.run.Get<CanvasGroup>("Panel").SetBlocksRaycasts(false); },
         [](Laid& l) {
             l.run.ui().Layout();
             EXPECT_FALSE(l.NodeOf("Box")->blocksRaycasts);
         }},
        {"its graphic disabled", [](Laid& l) { l.run.Get<Image>("Box").SetEnabled(false); },
         [](Laid& l) {
             l.run.ui().Layout();
             EXPECT_EQ(l.NodeOf("Box"), nullptr);
         }},
        {"its graphic destroyed",
         [](Laid& l) {
             l.run.world().Destroy(l.run.Get<Image>("Box"));
             // A node left behind would still point at the destroyed image, and NodeOf reads
             // through that pointer.
             l.run.Frame();
         },
         [](Laid& l) {
             l.run.ui().Layout();
             EXPECT_EQ(l.NodeOf("Box"), nullptr);
         }},
        {"hidden", [](Laid& l) { l.run.Find("Box").SetActive(false); },
         [](Laid& l) {
             l.run.ui().Layout();
             EXPECT_EQ(l.NodeOf("Box"), nullptr);
         }},
        {"its parent hidden and shown again, moved meanwhile",
         [](Laid& l) {
             auto& box = l.run.Get<RectTransform>("Box");
             Object& panel = l.run.Find("Panel");
             panel.SetActive(false);
             // The frame runs while the panel is hidden, so the move below is made on an inactive
             // element and must still count once it is shown.
             l.run.Frame();
             box.SetAnchoredPosition({-100, 200});
             panel.SetActive(true);
         },
         [](Laid& l) { EXPECT_FLOAT_EQ(l.run.RectOf("Box").center().x, 540 - 100); }},
        {"a control pressed (its look eases in over frames)",
         [](Laid& l) {
             l.run.Down(l.run.CentreOf("Press"));
             // No Up follows, so the button stays pressed while the easing runs out.
             l.run.Frames(30);
         },
         [](Laid& l) {
             const auto& b = l.run.Get<Button>("Press");
             l.run.ui().Layout();
             EXPECT_NEAR(l.NodeOf("Press")->tint.r, b.pressedColor.r, 1e-2f);
             EXPECT_NEAR(l.NodeOf("Press")->toCanvas.a, b.pressedScale, 1e-2f);
         }},
        {"the canvas's reference resolution changed",
         [](Laid& l) {
             // Written as a plain field, with no setter to report the change, so the layout has to
             // notice it. The reference then equals the 540 x 960 window and the scale goes from
             // 0.5 to 1.
             l.canvas->referenceResolution = {540.f, 960.f};
         },
         [](Laid& l) {
             l.run.ui().Layout();
             EXPECT_FLOAT_EQ(l.canvas->scaleFactor(), 1.f);
         }},
        {"the window resized", [](Laid& l) { l.run.rt->screen().SetWindowSize(1080, 1920); },
         [](Laid& l) {
             l.run.ui().Layout();
             EXPECT_FLOAT_EQ(l.canvas->scaleFactor(), 1.f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new canvas for each case, so the changes do not add up.
        Laid l;
        // Some cases expect no node afterwards, which would pass for nothing if the box never had
        // one.
        ASSERT_NE(l.NodeOf("Box"), nullptr);
        c.change(l);
        c.expect(l);
    }
}

// A control under a group that turns it off looks disabled, and on again when the group, or
// the group's place in the hierarchy, changes.
TEST(Relayout, AControlFollowsTheGroupsAboveIt) {
    Laid l;
    const auto& b = l.run.Get<Button>("Press");
    auto& group = l.run.Get<CanvasGroup>("Panel");
    EXPECT_TRUE(b.IsInteractable());
    group.SetInteractable(false);
    // The answer follows the group at once; the look needs frames to ease over.
    EXPECT_FALSE(b.IsInteractable());
    l.run.Frames(30);
    l.run.ui().Layout();
    EXPECT_NEAR(l.NodeOf("Press")->tint.a, b.disabledColor.a, 1e-2f);
    // A disabled group no longer counts but keeps its setting, so enabling it turns the button off
    // again.
    group.SetEnabled(false);
    EXPECT_TRUE(b.IsInteractable());
    group.SetEnabled(true);
    EXPECT_FALSE(b.IsInteractable());
    // The group is still not interactable here; the button is free because that group is no longer
    // above it.
    l.run.Find("Press").SetParent(&l.canvas->gameObject());
    EXPECT_TRUE(b.IsInteractable()) << "moved out from under the group";
    l.run.Frames(30);
    l.run.ui().Layout();
    EXPECT_NEAR(l.NodeOf("Press")->tint.a, b.normalColor.a, 1e-2f);
}

}  // namespace
