// The wrap geometry on its own: a small world of boxes, no rope, hand or scene file.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/levelplay/rope/RopePath.h"

namespace {

using engine::Vec2;

class RopePathTest : public ::testing::Test {
  protected:
    RopePathTest() {
        world.layers().SetNames({"Default", "Scenery"});
        path.Configure(1u << 1, 0.1f);
        path.Use(&physics);
    }
    engine::Object& Box(const char* name, Vec2 at, Vec2 size) {
        engine::Object& o = world.CreateObject(name);
        o.layer = 1;
        o.SetPosition(at);
        o.AddComponent<engine::BoxCollider2D>().size = size;
        return o;
    }
    /// What a path that never built before makes of the same points.
    std::vector<Vec2> Fresh(Vec2 start, Vec2 end) {
        std::vector<Vec2> points = this->points, simplified;
        RopePath fresh(points, simplified);
        fresh.Configure(1u << 1, 0.1f);
        fresh.Use(&physics);
        fresh.Simplify(start, end);
        return simplified;
    }

    engine::World world;
    engine::PhysicsWorld physics{world};
    std::vector<Vec2> points, simplified;
    RopePath path{points, simplified};
};

TEST_F(RopePathTest, TheSimplifiedPathFollowsSceneryThatMovesWhileThePointsStayPut) {
    points = {{2, 2}, {4, 2}, {6, 0}};
    const Vec2 start{0, 0}, end{8, 0};
    engine::Object& block = Box("Block", {4, 6}, {0.5f, 0.5f});
    world.Tick(0.02f);
    path.Simplify(start, end);
    const std::vector<Vec2> clear{start, {2, 2}, {6, 0}, end};
    EXPECT_EQ(simplified, clear);

    // The hand moving changes only the end.
    path.Simplify(start, {9, 1});
    EXPECT_EQ(simplified, (std::vector<Vec2>{start, {2, 2}, {6, 0}, {9, 1}}));

    // The block moves onto the line from the first point to the last, then away again.
    block.SetPosition(Vec2{4, 1});
    world.Tick(0.02f);
    path.Simplify(start, end);
    EXPECT_EQ(simplified, Fresh(start, end));
    EXPECT_NE(simplified, clear);
    block.SetPosition(Vec2{4, 6});
    world.Tick(0.02f);
    path.Simplify(start, end);
    EXPECT_EQ(simplified, clear);

    // Disabled between steps: gone for the next build at once.
    block.SetPosition(Vec2{4, 1});
    world.Tick(0.02f);
    path.Simplify(start, end);
    block.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    path.Simplify(start, end);
    EXPECT_EQ(simplified, clear);

    // A point written by the rope itself, and the start moving.
    points[1] = {4, 3};
    path.Simplify({0, 1}, end);
    EXPECT_EQ(simplified, Fresh({0, 1}, end));
    points.clear();
    path.Simplify(start, end);
    EXPECT_TRUE(simplified.empty());
}

TEST_F(RopePathTest, UnwrappingDropsTrailingPointsUpToTheFirstBlockedOne) {
    Box("Wall", {3, 0}, {0.5f, 4.f});
    world.Tick(0.02f);
    // The hand right of the wall: the points left of it are blocked, the ones right are not.
    points = {{1, 3}, {2, -1}, {4, -1}, {4.5f, 1}};
    path.DropCleared({6, 0});
    EXPECT_EQ(points, (std::vector<Vec2>{{1, 3}, {2, -1}}));
    path.DropCleared({6, 0});
    EXPECT_EQ(points.size(), 2u);
    // The hand back left of the wall: the line from the last point clears, and then the next.
    path.DropCleared({1.5f, 1});
    EXPECT_TRUE(points.empty());
}

}  // namespace
