// Ray casts and point queries: triggers seen, starts inside a shape, order, masks, switches.
#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RayReportsTriggersAndHonoursTheMask) {
    world.layers().SetNames({"Default", "Goal"});
    Object& goal = Box("Goal", {3.f, 0.f}, {1.f, 1.f}, /*trigger=*/true);
    goal.layer = 1;
    Box("Wall", {6.f, 0.f}, {1.f, 4.f});

    RaycastHit2D hit = Physics2D::Raycast(world, {0.f, 0.f}, {2.f, 0.f}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &goal);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.25f, 1e-4f);

    // Without the goal's layer the wall is the first thing seen; too short a ray sees nothing.
    hit = Physics2D::Raycast(world, {0.f, 0.f}, {1.f, 0.f}, 10.f, 1u << 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_FALSE(Physics2D::Raycast(world, {0.f, 0.f}, {1.f, 0.f}, 2.f));
    EXPECT_FALSE(Physics2D::Linecast(world, {0.f, 0.f}, {3.f, 0.f}, 0u));
    // A layer written by game code counts at once.
    goal.layer = 0;
    EXPECT_EQ(
        &Physics2D::Raycast(world, {0.f, 0.f}, {1.f, 0.f}, 10.f, 1u << 0).collider->gameObject(),
        &goal);
}

TEST_F(QueryTest, RayStartingInsideReportsDistanceZeroAgainstTheRay) {
    Object& box = Box("Box", {0.f, 0.f}, {2.f, 2.f});
    Box("Far", {5.f, 0.f}, {1.f, 1.f});
    for (Vec2 dir : {Vec2{3.f, 0.f}, Vec2{0.f, -0.5f}, Vec2{1.f, 1.f}}) {
        RaycastHit2D hit = Physics2D::Raycast(world, {0.2f, 0.1f}, dir, 10.f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit.collider->gameObject(), &box);
        EXPECT_EQ(hit.distance, 0.f);
        EXPECT_EQ(hit.point, (Vec2{0.2f, 0.1f}));
        Vec2 n = -dir.Normalized();
        EXPECT_NEAR(hit.normal.x, n.x, 1e-5f);
        EXPECT_NEAR(hit.normal.y, n.y, 1e-5f);
    }
    // A zero-length ray still finds the shape it starts in, and nothing else.
    EXPECT_TRUE(Physics2D::Raycast(world, {0.f, 0.f}, {0.f, 0.f}, 0.f));
    EXPECT_FALSE(Physics2D::Raycast(world, {3.f, 0.f}, {0.f, 0.f}, 0.f));
    auto all = Physics2D::RaycastAll(world, {0.f, 0.f}, {1.f, 0.f}, 10.f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].distance, 0.f);
    EXPECT_NEAR(all[1].distance, 4.5f, 1e-4f);
}

TEST_F(QueryTest, AllHitsComeSortedWithOneHitPerCollider) {
    // Made far to near so that the tree's order is unlikely to be the answer.
    for (int i = 5; i >= 1; --i)
        Box(std::string(1, 'B').append(std::to_string(i)), {2.f * i, 0.f}, {0.5f, 0.5f}, i % 2);
    // A U-shaped polygon is split into pieces; the ray crosses both arms.
    Object& u = world.CreateObject("U");
    u.SetPosition(Vec2{13.f, 0.f});
    u.AddComponent<PolygonCollider2D>().points = {
        {-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}};
    auto hits = Physics2D::RaycastAll(world, {0.f, 0.5f - 0.3f}, {1.f, 0.f}, 100.f);
    ASSERT_EQ(hits.size(), 6u);
    for (std::size_t i = 0; i + 1 < hits.size(); ++i)
        EXPECT_LT(hits[i].distance, hits[i + 1].distance);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "B1");
    EXPECT_EQ(hits[5].collider->gameObject().name(), "U");
    EXPECT_NEAR(hits[5].distance, 12.f, 1e-4f);
}

TEST_F(QueryTest, DisabledCollidersAreNotSeenAndMovedOnesAreSeenWhereTheyAre) {
    Object& box = Box("Box", {2.f, 0.f}, {1.f, 1.f});
    auto* c = box.GetComponent<BoxCollider2D>();
    c->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast(world, {0.f, 0.f}, {1.f, 0.f}, 10.f));
    EXPECT_EQ(Physics2D::OverlapPoint(world, {2.f, 0.f}), nullptr);
    c->SetEnabled(true);
    EXPECT_TRUE(Physics2D::Raycast(world, {0.f, 0.f}, {1.f, 0.f}, 10.f));
    box.SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast(world, {0.f, 0.f}, {1.f, 0.f}, 10.f));
    box.SetActive(true);

    // Moved by its transform: seen there once pushed (each step does it first).
    box.SetPosition(Vec2{0.f, 3.f});
    physics.SyncTransforms();
    EXPECT_FALSE(Physics2D::Raycast(world, {0.f, 0.f}, {1.f, 0.f}, 10.f));
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.2f, 3.2f}), c);
    box.SetLocalScale({4.f, 1.f});
    Step(1);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {1.8f, 3.f}), c);
}

TEST_F(QueryTest, OverlapPointFindsEveryShapeOnTheMaskedLayers) {
    world.layers().SetNames({"Default", "Water"});
    Object& a = Box("A", {0.f, 0.f}, {2.f, 2.f});
    Object& b = Ball("B", {0.5f, 0.f}, 1.f, RigidbodyType2D::Kinematic);
    b.layer = 1;
    auto all = Physics2D::OverlapPointAll(world, {0.3f, 0.f});
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.3f, 0.f}, 1u << 1),
              b.GetComponent<CircleCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPointAll(world, {-0.9f, 0.f}, ~0u).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {5.f, 5.f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {-0.9f, 0.f}, 1u << 1), nullptr);
    (void)a;

    // The offset is in the object's space: turned and scaled with it.
    Object& arm = world.CreateObject("Arm");
    arm.SetPosition(Vec2{10.f, 0.f});
    arm.SetRotation(90.f);
    arm.SetLocalScale({2.f, 2.f});
    auto& tip = arm.AddComponent<CircleCollider2D>();
    tip.offset = {1.f, 0.f};
    tip.radius = 0.25f;
    EXPECT_EQ(Physics2D::OverlapPoint(world, {10.f, 2.4f}), &tip);  // radius 0.5 once scaled
    EXPECT_EQ(Physics2D::OverlapPoint(world, {10.f, 2.6f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {11.f, 0.f}), nullptr);
}

}  // namespace
}  // namespace physics_test
