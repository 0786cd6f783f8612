// Text layout: colour tags, alignment, caching and auto-size.
#include <gtest/gtest.h>

#include "engine/render/TextCache.h"
#include "engine/render/TextureStore.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Checks how text becomes coloured spans, how the spans are laid out as textured runs, and which
// font size fits a box. Tags nest, and closing one returns to the colour around it; a tag that
// cannot be read, or a closing one with no opening, stays in the text as written. The cache draws
// its pieces into a TextureStore and hands out references to stored layouts, so the same request
// yields the same object. The real font is needed for the layout tests, which therefore compare
// sizes loosely instead of by exact pixels.
TEST(ColorTags, SplitIntoSpans) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, bool>> spans;
    };
    const Case cases[] = {
        {"plain", {{"plain", false}}},
        {"a<color=#FF0000>b</color>c", {{"a", false}, {"b", true}, {"c", false}}},
        {"<color=#00FF0080>x<color=#0000FF>y</color>z</color>",
         {{"x", true}, {"y", true}, {"z", true}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", false}}},
        {"a</color>b", {{"a</color>b", false}}},
        {"<color=#FF0000>open", {{"open", true}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        auto spans = TextCache::ParseColorTags(c.text);
        // Stops the test on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].first) << c.text;
            EXPECT_EQ(spans[i].tagged, c.spans[i].second) << c.text;
        }
    }
    auto nested = TextCache::ParseColorTags("<color=#00FF0080>x<color=#0000FF>y</color>z</color>");
    // Eight digits carry an alpha, here hex 80 = 128; with six digits the alpha is 1.
    EXPECT_EQ(nested[0].color, (Color{0, 1, 0, 128 / 255.f}));
    EXPECT_EQ(nested[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(nested[2].color, nested[0].color);
}

class TextCacheTest : public ::testing::Test {
  protected:
    TextureStore store;
    // Built from the store, so it has to be declared after it.
    TextCache cache{store};
};

TEST_F(TextCacheTest, LayoutsRenderCacheAndAlign) {
    const TextLayout& one = cache.Layout("Zorvik", 32, false, TextAlign::Left);
    ASSERT_EQ(one.runs.size(), 1u);
    EXPECT_GT(one.width, 40.f);
    EXPECT_GT(one.height, 20.f);
    EXPECT_GT(store.width(one.runs[0].texture), 0);
    std::size_t pieces = cache.pieceCount();
    // Comparing addresses shows that the layout came from the cache; the unchanged piece count
    // shows that nothing was drawn anew.
    EXPECT_EQ(&cache.Layout("Zorvik", 32, false, TextAlign::Left), &one);
    EXPECT_EQ(cache.pieceCount(), pieces);
    EXPECT_GT(cache.Layout("Zorvik", 32, true, TextAlign::Left).width, one.width);

    const TextLayout& tagged =
        cache.Layout("Win <color=#FFD700>+25</color> coins", 24, false, TextAlign::Left);
    ASSERT_EQ(tagged.runs.size(), 3u);
    EXPECT_TRUE(tagged.runs[1].tagged);
    EXPECT_LT(tagged.runs[0].x, tagged.runs[1].x);
    // The tag replaces the base colour but the base alpha still counts, so faded text fades its
    // tagged parts too. Hex D7 is 215.
    Color drawn = tagged.runs[1].ColorWith({1, 1, 1, 0.5f});
    EXPECT_NEAR(drawn.g, 215 / 255.f, 1e-5f);
    EXPECT_NEAR(drawn.a, 0.5f, 1e-5f);
    EXPECT_EQ(
        cache.Layout("<color=#FF0000>x</color>", 24, false, TextAlign::Left, false).runs.size(),
        1u);

    // Two lines: the short one moves right by the width difference (or half of it).
    for (auto [align, share] :
         {std::pair{TextAlign::Left, 0.f}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1.f}}) {
        const TextLayout& l = cache.Layout("a much longer line\nshort", 20, false, align);
        ASSERT_EQ(l.runs.size(), 2u);
        float gap = l.width - l.runs[1].w;
        // Positions are whole pixels, hence the tolerance of 1. With a gap of 101, centring puts
        // the short line at about 50.
        EXPECT_NEAR(l.runs[1].x, std::floor(gap * share), 1.f);
        EXPECT_GT(l.runs[1].y, l.runs[0].y);
    }
}

TEST_F(TextCacheTest, AutoSizeFitsTheBoxWithinItsBounds) {
    int shortFit = cache.FitSize("Hi", 8, 80, 200, 60, false);
    int longFit = cache.FitSize("A rather long sentence to fit", 8, 80, 200, 60, false);
    EXPECT_GT(shortFit, longFit);
    EXPECT_LE(shortFit, 80);
    Vec2 m = cache.Measure("A rather long sentence to fit", longFit, false);
    EXPECT_LE(m.x, 200.f);
    // One size larger is already too wide, so the result is the largest that fits and not just one
    // that does.
    EXPECT_GT(cache.Measure("A rather long sentence to fit", longFit + 1, false).x, 200.f);
    // When even the smallest size is too big, the lower bound is returned and the text overflows.
    EXPECT_EQ(cache.FitSize("Nothing fits in a tiny box", 12, 40, 5, 5, false), 12);
}

TEST_F(TextCacheTest, AMissingFontGivesEmptyLayoutsAndOneLogLine) {
    // Starts capturing before the first layout, which is when the missing font gets reported.
    test_support::LogCapture log;
    cache.SetFontFiles("/no-such-font.ttf", "/no-such-font.ttf");
    EXPECT_TRUE(cache.Layout("x", 20, false, TextAlign::Left).runs.empty());
    EXPECT_TRUE(cache.Layout("y", 20, false, TextAlign::Left).runs.empty());
    EXPECT_EQ(cache.Measure("x", 20, false), (Vec2{}));
    // Two different texts, so neither layout comes from the other; the failure itself is
    // remembered and not logged again.
    EXPECT_EQ(log.Count("no-such-font"), 1);
    EXPECT_NE(cache.error().find("could not be opened"), std::string::npos);
}

}  // namespace
