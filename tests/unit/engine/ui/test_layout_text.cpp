// Layout helpers and what graphics draw: the grid and the content size it asks for, text that
// wraps, fits and aligns in its rectangle, and a sliced image that keeps its borders.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "UITestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// Uses its argument twice, so a RectOf call passed in runs once for x and once for y. The do/while
// makes the two checks one statement.
#define EXPECT_VEC(v, X, Y)           \
    do {                              \
        EXPECT_NEAR((v).x, X, 0.01f); \
        EXPECT_NEAR((v).y, Y, 0.01f); \
    } while (0)

/// A 400 x 300 box with a grid of five 100 x 50 cells (the third inactive).
json GridBox(json grid) {
    json cells = json::array();
    for (int i = 0; i < 5; ++i) {
        // The 10 x 10 given here is not meant to last: the grid must replace it with its cellSize,
        // read back as 100 x 50 on Cell4.
        json c = Element("Cell" + std::to_string(i), json::array({Rect({0.5f, 0.5f}, {10, 10})}));
        if (i == 2) c["active"] = false;
        cells.push_back(c);
    }
    grid["type"] = "GridLayoutGroup";
    grid["cellSize"] = {100, 50};
    grid["spacing"] = {10, 20};
    if (!grid.contains("columns")) grid["columns"] = 3;
    // Anchor and pivot at (0, 0) put the box's lower-left corner on the canvas's, so the corners
    // the tests expect are measured from the box itself.
    return CanvasWith(json::array({Element(
        "Box", json::array({Rect({0.f, 0.f}, {400, 300}, {}, {0.f, 0.f}), grid}), cells)}));
}

TEST(GridLayout, PlacesActiveChildrenRowByRow) {
    struct Case {
        json grid;
        Vec2 first, second, last;  // lower-left corners of cells 0, 1 and 4 (placed fourth)
        const char* what;
    };
    // First case: cell 0 is at x = 10, y = 300 - 5 - 50 = 245, cell 1 is 100 + 10 further right,
    // and cell 4 starts the second row, 50 + 20 lower at 175. The block is 3 x 100 + 2 x 10 = 320
    // by 120, so centring it in 400 x 300 leaves 40 at the left and 90 below.
    const Case cases[] = {
        {{{"paddingLeft", 10}, {"paddingTop", 5}},
         {10, 245},
         {120, 245},
         {10, 175},
         "from the upper left, inside the padding; the inactive cell takes no place"},
        {{{"startCorner", "lowerRight"}},
         {220, 180},
         {110, 180},
         {220, 250},
         "from the lower right"},
        {{{"childAlignment", "middleCenter"}},
         {40, 160},
         {150, 160},
         {40, 90},
         "the block in the middle"},
        {{{"columns", 0}}, {0, 250}, {0, 180}, {0, 40}, "fewer than one column counts as one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIRun run;
        run.Build(GridBox(c.grid));
        EXPECT_VEC(run.RectOf("Cell0").min, c.first.x, c.first.y);
        EXPECT_VEC(run.RectOf("Cell1").min, c.second.x, c.second.y);
        EXPECT_VEC(run.RectOf("Cell4").min, c.last.x, c.last.y);
        EXPECT_VEC(run.RectOf("Cell4").size(), 100, 50);
    }
}

TEST(GridLayout, AContentSizeFitterTakesTheGridsHeight) {
    UIRun run;
    json doc = GridBox({{"paddingTop", 5}, {"paddingBottom", 7}});
    doc["children"][0]["components"].push_back(
        {{"type", "ContentSizeFitter"}, {"verticalFit", "preferredSize"}});
    // Component 0 is the rect, which GridBox puts first. With the pivot at the top, a fitted
    // height moves the bottom edge and not the top.
    doc["children"][0]["components"][0]["pivot"] = {0, 1};
    run.Build(doc);
    // Two rows of four active cells: 2 x 50 + 20 between them + 12 of padding.
    EXPECT_NEAR(run.RectOf("Box").size().y, 132.f, 0.01f);
    EXPECT_NEAR(run.RectOf("Box").size().x, 400.f, 0.01f);  // width left as authored
    run.Find("Cell4").SetActive(false);
    // Two active cells remain, one row: 50 + 12 = 62. No frame runs in between, so the rectangle
    // must already follow the change when asked for.
    run.Find("Cell3").SetActive(false);
    EXPECT_NEAR(run.RectOf("Box").size().y, 62.f, 0.01f);
}

/// One text element, `size` canvas units, in the middle of the canvas.
Text& OneText(UIRun& run, json fields, Vec2 size = {600, 200}) {
    fields["type"] = "Text";
    run.Build(CanvasWith(
        json::array({Element("Label", json::array({Rect({0.5f, 0.5f}, size), fields}))})));
    run.Frame();
    return run.Get<Text>("Label");
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    // A final newline adds no empty line, and an empty string gives no lines at all, so callers
    // check the count before looping.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(UIText, WrapsAtSpacesSoEveryLineFits) {
    UIRun run;
    const std::string words = "Pull the loot home before the guard turns round again";
    Text& t = OneText(run, {{"text", words}, {"fontSize", 48}}, {400, 600});
    TextCache& cache = run.rt->renderer().text();
    int px = 0;
    // 400 x 600 units at scale 0.5 are 200 x 300 pixels, and font size 48 becomes 24, handed back
    // through `px`.
    const std::string& shown = t.Shown(cache, 0.5f, 200.f, 300.f, px);
    EXPECT_EQ(px, 24);
    const auto lines = Lines(shown);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(cache.Measure(l, px, false).x, 200.f) << l;
        // Puts one space back for each break, so the result equals the input only if no word was
        // split, lost or repeated.
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, words);  // only spaces became breaks
    // Tags take no room and carry over a break.
    const std::string tagged = "Pull the <color=#FF0000FF>loot home before the guard</color> turns";
    // Set straight on the field: the next Shown call has the same scale and size as before and
    // must still wrap the new text.
    t.text = tagged;
    const auto tl = Lines(t.Shown(cache, 0.5f, 200.f, 300.f, px));
    ASSERT_GE(tl.size(), 2u);
    for (const auto& l : tl) EXPECT_LE(cache.Measure(l, px, false).x, 200.f) << l;
    const auto spans = TextCache::ParseColorTags(t.Shown(cache, 0.5f, 200.f, 300.f, px));
    ASSERT_GE(spans.size(), 3u);
    EXPECT_TRUE(spans[1].tagged);
    EXPECT_NE(spans[1].text.find('\n'), std::string::npos);  // the red part spans a break
}

TEST(UIText, AutoSizeTakesTheLargestSizeThatFits) {
    UIRun run;
    Text& t = OneText(run,
                      {{"text", "Level complete!"},
                       {"autoSize", true},
                       {"minSize", 20},
                       {"maxSize", 200},
                       {"wrap", false}},
                      {500, 300});
    TextCache& cache = run.rt->renderer().text();
    int px = 0;
    t.Shown(cache, 0.5f, 250.f, 150.f, px);
    // Measures the text unwrapped against 500 x 300 units at scale 0.5. The two checks below pin
    // the largest size: `px` fits and one pixel more does not. That holds only while the result
    // stays under the maximum, 200 x 0.5 = 100.
    auto fits = [&](int size) {
        Vec2 m = cache.Measure(t.text, size, false);
        return m.x <= 250.f && m.y <= 150.f;
    };
    EXPECT_TRUE(fits(px));
    EXPECT_FALSE(fits(px + 1));
    EXPECT_GT(px, 10);
    // Nothing fits: the smallest size, not something smaller.
    t.text = std::string(200, 'W');
    t.Shown(cache, 0.5f, 250.f, 150.f, px);
    // minSize 20 at scale 0.5 is 10 pixels; the text may then overflow.
    EXPECT_EQ(px, 10);
}

TEST(UIText, AlignsTheBlockInItsRectangle) {
    struct Case {
        const char* h;
        const char* v;
        int edgeX;  // -1 left, 0 centre, 1 right
        int edgeY;  // -1 top, 0 middle, 1 bottom
    };
    const Case cases[] = {
        {"left", "top", -1, -1}, {"center", "middle", 0, 0}, {"right", "bottom", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h) + " " + c.v);
        UIRun run;
        OneText(
            run,
            {{"text", "HHHH"}, {"fontSize", 60}, {"alignment", c.h}, {"verticalAlignment", c.v}});
        DrawList list;
        run.rt->renderer().Build(list);
        // The bounds start inverted, so if no textured triangle is found x0 stays above x1 and the
        // assert below stops the case.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const DrawBatch& b : list.batches)
            for (int i = b.firstIndex; i < b.firstIndex + b.indexCount && b.texture; ++i) {
                const auto& p = list.vertices[list.indices[i]].position;
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        ASSERT_LT(x0, x1) << "no text drawn";
        // The rectangle: 300 x 100 pixels around (270, 480).
        const float tol = 4.f;  // the font's side bearings and line gap
        if (c.edgeX < 0) {
            EXPECT_NEAR(x0, 120.f, tol);
        }
        // The middle gets a tighter tolerance than the edges, as the space around the glyphs lies
        // on both sides and largely cancels out.
        if (c.edgeX == 0) {
            EXPECT_NEAR((x0 + x1) / 2, 270.f, 1.f);
        }
        if (c.edgeX > 0) {
            EXPECT_NEAR(x1, 420.f, tol);
        }
        // Pixel y grows downward, so the top edge is the smaller one: 480 - 50 = 430.
        if (c.edgeY < 0) {
            EXPECT_NEAR(y0, 430.f, tol);
        }
        if (c.edgeY == 0) {
            EXPECT_NEAR((y0 + y1) / 2, 480.f, 1.f);
        }
        if (c.edgeY > 0) {
            EXPECT_NEAR(y1, 530.f, tol);
        }
        // Whole pixels, so glyphs stay crisp.
        EXPECT_EQ(x0, std::round(x0));
        // Without rounding, a centred block of odd height would start on a half pixel: 51 high
        // gives 480 - 25.5 = 454.5.
        EXPECT_EQ(y0, std::round(y0));
    }
}

}  // namespace
