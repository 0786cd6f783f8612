// Thick line geometry: width across segments, round joins without gaps or spikes, round caps,
// colour along the length and texture coordinates that stay inside one tile.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/LineMesh.h"
#include "engine/render/LineRenderer.h"

using namespace engine;
using rendertest::Covers;

namespace {

DrawList Line(std::vector<Vec2> pts, float w0, float w1 = -1.f) {
    LineStyle st;
    st.startWidth = w0;
    st.endWidth = w1 < 0.f ? w0 : w1;
    DrawList out;
    BuildLine(pts, st, out);
    return out;
}

// Distance from p to the polyline.
float DistanceToPath(const std::vector<Vec2>& pts, Vec2 p) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a = pts[i], ab = pts[i + 1] - a;
        float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.f, 1.f);
        best = std::min(best, Vec2::Distance(p, a + ab * t));
    }
    return best;
}

TEST(LineGeometry, WidthAcrossASegment) {
    DrawList flat = Line({{100, 100}, {300, 100}}, 20.f);
    EXPECT_TRUE(Covers(flat, {200, 90.5f}));
    EXPECT_TRUE(Covers(flat, {200, 109.5f}));
    EXPECT_FALSE(Covers(flat, {200, 89.f}));
    EXPECT_FALSE(Covers(flat, {200, 111.f}));

    // Tapered: the width at the middle of the length is the mean of the two ends.
    DrawList taper = Line({{100, 100}, {300, 100}}, 10.f, 30.f);
    EXPECT_TRUE(Covers(taper, {200, 90.5f}));
    EXPECT_FALSE(Covers(taper, {200, 89.f}));
    EXPECT_FALSE(Covers(taper, {110, 92.f}));
}

TEST(LineGeometry, BendsAreRoundWithoutGapsOrSpikes) {
    struct Bend {
        const char* name;
        std::vector<Vec2> pts;
    };
    const Bend bends[] = {
        {"right angle", {{100, 100}, {200, 100}, {200, 200}}},
        {"right angle other way", {{100, 100}, {200, 100}, {200, 0}}},
        {"hairpin", {{100, 100}, {300, 100}, {100, 104}}},
        {"zigzag", {{0, 0}, {50, 40}, {100, 0}, {150, 40}, {150, 41}, {200, 0}}},
    };
    const float w = 20.f;
    for (const Bend& b : bends) {
        SCOPED_TRACE(b.name);
        DrawList out = Line(b.pts, w);
        // No spike: nothing solid reaches further than half the width from the path, and
        // the feather adds one pixel.
        for (auto& v : out.vertices)
            EXPECT_LE(DistanceToPath(b.pts, {v.position.x, v.position.y}),
                      w * 0.5f + (v.color.a == 0 ? 1.f : 0.f) + 0.01f);
        // No gap: every point around each bend within the half width is covered.
        for (std::size_t k = 1; k + 1 < b.pts.size(); ++k)
            for (int deg = 0; deg < 360; deg += 15) {
                Vec2 p = b.pts[k] + Rotate({w * 0.45f, 0.f}, static_cast<float>(deg));
                EXPECT_TRUE(Covers(out, p)) << "bend " << k << " at " << deg << " degrees";
            }
    }
    // The outer corner of a right angle is rounded off, not mitred.
    DrawList right = Line({{100, 100}, {200, 100}, {200, 200}}, w);
    EXPECT_TRUE(Covers(right, {205, 95}));
    EXPECT_FALSE(Covers(right, {209, 91}));
}

TEST(LineGeometry, InnerSidesOfBendsShowNoSeam) {
    // A wrapped arm at any angle: no edge or feather of one segment lies inside the other's
    // body, where it would show as a notch in the line (or in the darker rim drawn under it).
    const float w = 20.f;
    for (float turn : {5.f, 30.f, 60.f, 90.f, 120.f, 150.f, -45.f, -135.f}) {
        SCOPED_TRACE(turn);
        const Vec2 bend{200.f, 200.f};
        // Bent by `turn` and back again, as a zigzag.
        const Vec2 back = bend + Rotate({150.f, 0.f}, turn);
        const std::vector<Vec2> pts{bend - Vec2{150.f, 0.f}, bend, back, back + Vec2{150.f, 0.f}};
        DrawList out = Line(pts, w);
        for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3) {
            bool feather = false;
            for (int k = 0; k < 3; ++k) feather |= out.vertices[out.indices[i + k]].color.a == 0;
            if (!feather) continue;
            for (int k = 0; k < 3; ++k) {
                auto& q = out.vertices[out.indices[i + k]].position;
                EXPECT_GE(DistanceToPath(pts, {q.x, q.y}), w * 0.5f - 0.01f)
                    << "at " << q.x << ", " << q.y;
            }
        }
        // The inside of the bend stays covered right up to where the edges cross.
        const Vec2 in = Rotate({0.f, 1.f}, 0.5f * turn) * (turn > 0.f ? 1.f : -1.f);
        const float reach = 0.5f * w / std::cos(0.5f * turn * kPi / 180.f);
        EXPECT_TRUE(Covers(out, bend + in * (reach - 1.f)));
        EXPECT_FALSE(Covers(out, bend + in * (reach + 1.f)));
    }
}

TEST(LineGeometry, JogsShorterThanTheLineDrawAsOneBend) {
    // An arm wrapped round two corners close together: a step and a short back-step
    // narrower than the line leave a notch in the rope's outline beside the short piece when
    // drawn as they are; drawn as one bend at its middle, the rope stays whole. A hairpin
    // round a thin end is drawn as one turn too.
    struct Jog {
        const char* name;
        std::vector<Vec2> pts;
        std::vector<Vec2> notches;  // points of the notch that must be filled
    };
    const Jog jogs[] = {
        {"step", {{0, 200}, {0, 100}, {-10, 100}, {-10, 0}}, {{-12, 112}, {2, 88}}},
        {"back-step", {{0, 0}, {100, 0}, {92, 14}, {200, 14}}, {{111, 2}, {80, 13}}},
        {"hairpin", {{0, 0}, {100, 0}, {100, 12}, {0, 12}}, {}},
    };
    const float w = 20.f;
    for (const Jog& j : jogs) {
        SCOPED_TRACE(j.name);
        LineStyle st;
        st.startWidth = st.endWidth = w;
        st.joinLength = w;
        DrawList out;
        BuildLine(j.pts, st, out);
        for (Vec2 p : j.notches) EXPECT_TRUE(Covers(out, p)) << p.x << ", " << p.y;
        // The drawn rope still covers every point of the real one, ends included.
        for (Vec2 p : j.pts) EXPECT_TRUE(Covers(out, p)) << p.x << ", " << p.y;
        EXPECT_TRUE(Covers(out, j.pts.front() - (j.pts[1] - j.pts[0]).Normalized() * 9.f));
        // Nothing reaches further from the real path than half the width and half the jog.
        for (auto& v : out.vertices)
            EXPECT_LE(DistanceToPath(j.pts, {v.position.x, v.position.y}), w + 1.01f);
    }
    // Longer pieces keep their own bends: a jog as wide as the line is drawn as it is.
    LineStyle st;
    st.startWidth = st.endWidth = w;
    st.joinLength = w;
    DrawList wide;
    BuildLine({{0, 200}, {0, 100}, {-25, 100}, {-25, 0}}, st, wide);
    EXPECT_FALSE(Covers(wide, {-12.f, 113.f}));
    EXPECT_TRUE(Covers(wide, {-12.f, 100.f}));
}

TEST(LineGeometry, CapsAreRoundAndASinglePointIsADot) {
    DrawList out = Line({{100, 100}, {300, 100}}, 20.f);
    EXPECT_TRUE(Covers(out, {309, 100}));
    EXPECT_TRUE(Covers(out, {306, 106}));
    EXPECT_FALSE(Covers(out, {308, 108}));  // the square corner stays empty
    EXPECT_TRUE(Covers(out, {91, 100}));
    EXPECT_FALSE(Covers(out, {92, 92}));

    DrawList dot = Line({{50, 50}, {50, 50}}, 10.f);
    EXPECT_TRUE(Covers(dot, {54, 50}));
    EXPECT_FALSE(Covers(dot, {54, 54}));
    EXPECT_EQ(Line({}, 10.f).vertices.size(), 0u);
}

TEST(LineGeometry, GradientFollowsTheLengthAndTilesStayInOneRepeat) {
    LineStyle st;
    st.startWidth = st.endWidth = 10.f;
    st.colors = Gradient::FromColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    st.texture = 7;
    st.tileLength = 30.f;
    DrawList out;
    BuildLine({{0, 0}, {100, 0}, {100, 100}}, st, out);
    ASSERT_FALSE(out.vertices.empty());
    for (auto& v : out.vertices) {
        EXPECT_GE(v.tex_coord.x, -1e-4f);
        EXPECT_LE(v.tex_coord.x, 1.f + 1e-4f);
        // The middle of the length (the bend) is green; the ends red and blue.
        if (std::abs(v.position.x - 100) < 6 && std::abs(v.position.y) < 6) {
            EXPECT_GT(v.color.g, 200);
        }
    }
    EXPECT_EQ(out.batches.size(), 1u);
    EXPECT_EQ(out.batches[0].texture, 7u);
    auto& first = out.vertices.front();
    EXPECT_EQ(first.color.r, 255);
}

TEST(LineRenderer, PositionsOutsideTheListAreIgnoredAndColoursFormARamp) {
    World world;
    auto& line = world.CreateObject("rope").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, Vec2{1, 2});
    line.SetPosition(1, Vec3{3, 4, 9});
    line.SetPosition(2, Vec2{5, 6});
    line.SetPosition(-1, Vec2{5, 6});
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), (Vec2{3, 4}));
    EXPECT_EQ(line.GetPosition(5), (Vec2{}));

    line.SetColorGradient(Gradient::FromColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    line.SetStartColor({1, 1, 0, 1});
    line.SetEndColor({0, 1, 1, 0.5f});
    EXPECT_EQ(line.colorGradient().colorKeys().size(), 2u);
    EXPECT_EQ(line.startColor(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(line.endColor(), (Color{0, 1, 1, 0.5f}));
}

}  // namespace
