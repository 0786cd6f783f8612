// Shape tessellation: how finely curves are cut, for every radius a file or a scale can give.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/render/ShapeMesh.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Sprite Shape(SpriteShape shape) {
    Sprite s;
    s.shape = shape;
    s.cornerRadius = 1e30f;  // clamped to half the shorter side
    return s;
}

TEST(ShapeMesh, CircleCutsGrowWithTheRadiusWithinBoundsForAnyRadius) {
    struct Case {
        const char* what;
        float size;  // local units
        float pixelsPerUnit;
        std::size_t points;
    };
    const Case cases[] = {
        {"a tiny circle gets the fewest cuts", 0.01f, 1.f, 12},
        {"a 100-pixel radius", 2.f, 100.f, 60},
        {"a huge radius gets the most", 2e30f, 1.f, 96},
        {"so does an infinite size", kInf, 1.f, 96},
        {"and an infinite scale", 2.f, kInf, 96},
        {"a size that is not a number gets the fewest", kNaN, 1.f, 12},
        {"a zero size too", 0.f, 1.f, 12},
    };
    std::vector<Vec2> edge;
    for (const Case& c : cases) {
        ShapeEdge(Shape(SpriteShape::Circle), {c.size, c.size}, c.pixelsPerUnit, edge);
        EXPECT_EQ(edge.size(), c.points) << c.what;
    }
}

TEST(ShapeMesh, EveryCurvedShapeStaysBoundedAtAnInfiniteScale) {
    std::vector<Vec2> edge;
    for (SpriteShape shape : {SpriteShape::RoundRect, SpriteShape::Capsule, SpriteShape::Ellipse}) {
        ShapeEdge(Shape(shape), {2.f, 1.f}, kInf, edge);
        EXPECT_GE(edge.size(), 90u) << static_cast<int>(shape);  // the finest cut
        EXPECT_LE(edge.size(), 100u) << static_cast<int>(shape);
    }
    // Placed with an infinite scale, an outlined circle's mesh is that of a merely large one.
    Sprite circle = Shape(SpriteShape::Circle);
    circle.outlineWidth = 0.1f;
    auto verticesAt = [&](float scale) {
        Affine2 xf;
        xf.a = xf.d = scale;
        DrawList list;
        BuildShape(circle, {1.f, 1.f}, xf, ShapeStyle{}, list);
        return list.vertices.size();
    };
    EXPECT_EQ(verticesAt(kInf), verticesAt(1e6f));
}

}  // namespace
