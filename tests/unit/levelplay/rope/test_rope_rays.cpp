// The rope's ray memo: every answer must be what a new cast would say, whatever changed in
// the physics since the ray was last asked.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/levelplay/rope/RopeRays.h"

namespace {

using engine::RaycastHit2D;
using engine::Vec2;

constexpr std::uint32_t kScenery = 1u << 1;

class RopeRaysTest : public ::testing::Test {
  protected:
    RopeRaysTest() { world.layers().SetNames({"Default", "Scenery"}); }
    engine::Object& Box(const char* name, Vec2 at, int layer = 1) {
        engine::Object& o = world.CreateObject(name);
        o.layer = layer;
        o.SetPosition(at);
        o.AddComponent<engine::BoxCollider2D>().size = {1.f, 1.f};
        return o;
    }
    /// The memo's answer for the line, checked against a cast made afresh.
    RaycastHit2D Nearest(Vec2 from, Vec2 to) {
        const RaycastHit2D kept = rays.Nearest(physics, from, to, kScenery);
        RaycastHit2D fresh;
        if (Vec2::Distance(from, to) > 1e-5f) {
            fresh = engine::Physics2D::Raycast(physics, from, to - from, Vec2::Distance(from, to),
                                               kScenery);
        } else {  // too short to walk: what it starts in
            fresh.collider = engine::Physics2D::OverlapPoint(physics, from, kScenery);
            fresh.point = from;
        }
        EXPECT_EQ(kept.collider, fresh.collider);
        EXPECT_EQ(kept.point, fresh.point);
        EXPECT_EQ(kept.normal, fresh.normal);
        EXPECT_EQ(kept.distance, fresh.distance);
        return kept;
    }
    /// The colliders the memo finds along the segment, checked against a fresh cast.
    std::vector<engine::Collider2D*> All(Vec2 a, Vec2 b) {
        std::vector<RaycastHit2D> fresh;
        engine::Physics2D::RaycastAll(physics, a, b - a, Vec2::Distance(a, b), fresh);
        std::vector<engine::Collider2D*> kept, made;
        for (const RaycastHit2D& h : rays.All(physics, a, b)) kept.push_back(h.collider);
        for (const RaycastHit2D& h : fresh) made.push_back(h.collider);
        EXPECT_EQ(kept, made);
        return kept;
    }
    /// Whether the memo finds the point in a collider, checked against a fresh query.
    bool Inside(Vec2 p) {
        const bool kept = rays.Inside(physics, p);
        EXPECT_EQ(kept, engine::Physics2D::OverlapPoint(physics, p) != nullptr);
        return kept;
    }
    engine::Collider2D* ColliderOf(engine::Object& o) {
        return o.GetComponent<engine::BoxCollider2D>();
    }

    engine::World world;
    engine::PhysicsWorld physics{world};
    RopeRays rays;
};

TEST_F(RopeRaysTest, AKeptAnswerFollowsEveryChangeOfTheShapes) {
    const Vec2 from{0, 0}, to{10, 0};
    engine::Object& near = Box("Near", {3, 0});
    engine::Object& far = Box("Far", {6, 0});
    world.Tick(0.02f);
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(near));
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(near));  // asked again, nothing changed

    // Moved away: the step moves its shape.
    near.SetPosition(Vec2{3, 5});
    world.Tick(0.02f);
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(far));
    // Moved onto the line between steps: the shape stays until the next step.
    near.SetPosition(Vec2{3, 0});
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(far));
    world.Tick(0.02f);
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(near));

    // Its layer written, no step yet: rays read layers as they are now.
    near.layer = 0;
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(far));
    near.layer = 1;
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(near));

    // Disabled, and a new one enabled in front of it, both between steps.
    ColliderOf(near)->SetEnabled(false);
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(far));
    engine::Object& front = Box("Front", {1.5f, 0});
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(front));

    // A line too short to walk sees what it starts in.
    EXPECT_EQ(Nearest({6, 0}, {6, 0}).collider, ColliderOf(far));
    far.SetPosition(Vec2{6, 5});
    world.Tick(0.02f);
    EXPECT_EQ(Nearest({6, 0}, {6, 0}).collider, nullptr);
}

TEST_F(RopeRaysTest, AnswersFollowABodyTheStepsCarryAcrossTheLine) {
    const Vec2 from{0, 0}, to{10, 0};
    engine::Object& wall = Box("Wall", {8, 0});
    Box("Elsewhere", {4, -20});
    engine::Object& ball = world.CreateObject("Ball");
    ball.layer = 1;
    ball.SetPosition(Vec2{4, 3});
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0.f;
    ball.AddComponent<engine::CircleCollider2D>().radius = 0.3f;
    world.Tick(0.02f);
    body.SetVelocity({0.f, -40.f});  // 0.8 a step: a few steps on the line
    int onTheLine = 0;
    for (int step = 0; step < 10; ++step) {
        world.Tick(0.02f);
        if (Nearest(from, to).collider == ball.GetComponent<engine::CircleCollider2D>())
            ++onTheLine;
        All(from, to);
    }
    EXPECT_GT(onTheLine, 0);
    EXPECT_EQ(Nearest(from, to).collider, ColliderOf(wall));
}

TEST_F(RopeRaysTest, HitsAlongASegmentAndAtAPointSeeEveryLayerAndFollowTheShapes) {
    const Vec2 a{0, 0}, b{10, 0};
    engine::Object& scenery = Box("Scenery", {3, 0});
    engine::Object& other = Box("Other", {6, 0}, 0);
    world.Tick(0.02f);
    const std::vector<engine::Collider2D*> both{ColliderOf(scenery), ColliderOf(other)};
    EXPECT_EQ(All(a, b), both);
    EXPECT_EQ(All(a, b), both);
    scenery.SetPosition(Vec2{3, 5});
    world.Tick(0.02f);
    EXPECT_EQ(All(a, b), std::vector<engine::Collider2D*>{ColliderOf(other)});
    ColliderOf(other)->SetEnabled(false);
    EXPECT_TRUE(All(a, b).empty());
    // Whether a point lies in a collider, on any layer.
    EXPECT_TRUE(Inside({3, 5}));
    EXPECT_FALSE(Inside({6, 0}));
    ColliderOf(other)->SetEnabled(true);
    EXPECT_TRUE(Inside({6, 0}));
    scenery.SetPosition(Vec2{3, 7});
    world.Tick(0.02f);
    EXPECT_FALSE(Inside({3, 5}));
    scenery.SetPosition(Vec2{3, 5});
    world.Tick(0.02f);
    // A point on the segment's line, asked as a segment of no length.
    EXPECT_EQ(All({3, 5}, {3, 5}), std::vector<engine::Collider2D*>{ColliderOf(scenery)});
}

}  // namespace
