// Ray casts and point queries: triggers seen, starts inside a shape, order, masks, switches.
#include <functional>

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

TEST_F(QueryTest, AColliderTheRayStartsInIsReportedThereNotWhereItsOtherPieceIsCrossed) {
    // A U split into pieces: the ray starts in the left arm and crosses the right one.
    Object& u = world.CreateObject("U");
    u.AddComponent<PolygonCollider2D>().points = {
        {-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}};
    Object& wall = Box("Wall", {3.f, 0.5f}, {0.5f, 2.f});
    auto all = Physics2D::RaycastAll(world, {-0.75f, 0.5f}, {1.f, 0.f}, 10.f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0].collider->gameObject(), &u);
    EXPECT_EQ(all[0].distance, 0.f);
    EXPECT_EQ(all[0].normal, (Vec2{-1.f, 0.f}));
    EXPECT_EQ(&all[1].collider->gameObject(), &wall);
    EXPECT_NEAR(all[1].distance, 3.5f, 1e-4f);
    RaycastHit2D hit = Physics2D::Raycast(world, {-0.75f, 0.5f}, {1.f, 0.f}, 10.f);
    EXPECT_EQ(&hit.collider->gameObject(), &u);
    EXPECT_EQ(hit.distance, 0.f);
    // From the gap the nearest is the right arm, entered at its face.
    hit = Physics2D::Raycast(world, {0.f, 0.5f}, {1.f, 0.f}, 10.f);
    EXPECT_EQ(&hit.collider->gameObject(), &u);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
}

TEST_F(QueryTest, QueriesOnThePhysicsWorldAnswerAsOnTheWorldIntoListsTheCallerKeeps) {
    world.layers().SetNames({"Default", "Goal"});
    Box("Inside", {0.f, 0.f}, {1.f, 1.f});
    Box("Goal", {2.f, 0.f}, {0.5f, 0.5f}, /*trigger=*/true).layer = 1;
    Box("Wall", {4.f, 0.f}, {0.5f, 3.f});
    struct Ray {
        const char* what;
        Vec2 origin, direction;
        float distance;
        std::uint32_t mask;
    };
    const Ray rays[] = {
        {"from inside, every layer", {0.f, 0.f}, {1.f, 0.f}, 10.f, ~0u},
        {"from outside, goal layer only", {-2.f, 0.f}, {2.f, 0.f}, 10.f, 1u << 1},
        {"short of everything", {-2.f, 0.f}, {1.f, 0.f}, 1.f, ~0u},
        {"no length", {0.f, 0.f}, {0.f, 0.f}, 0.f, ~0u},
        {"straight down past all", {1.f, 5.f}, {0.f, -1.f}, 10.f, ~0u},
    };
    std::vector<RaycastHit2D> kept(8);  // stale entries must not survive a query
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.what);
        RaycastHit2D a = Physics2D::Raycast(world, r.origin, r.direction, r.distance, r.mask);
        RaycastHit2D b = Physics2D::Raycast(physics, r.origin, r.direction, r.distance, r.mask);
        EXPECT_EQ(a.collider, b.collider);
        EXPECT_EQ(a.distance, b.distance);
        EXPECT_EQ(a.point, b.point);
        auto all = Physics2D::RaycastAll(world, r.origin, r.direction, r.distance, r.mask);
        Physics2D::RaycastAll(physics, r.origin, r.direction, r.distance, kept, r.mask);
        ASSERT_EQ(all.size(), kept.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].collider, kept[i].collider);
            EXPECT_EQ(all[i].distance, kept[i].distance);
        }
    }
    std::vector<Collider2D*> found{nullptr, nullptr, nullptr};
    Physics2D::OverlapPointAll(physics, {2.1f, 0.f}, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "Goal");
    EXPECT_EQ(Physics2D::OverlapPoint(physics, {2.1f, 0.f}, 1u << 0), nullptr);
}

TEST_F(QueryTest, ShapesVersionChangesWithWhatAQueryOnThoseLayersCouldSee) {
    world.layers().SetNames({"Default", "Scenery", "Hand"});
    const std::uint32_t scenery = 1u << 1, hand = 1u << 2;
    Object& wall = Box("Wall", {2.f, 0.f}, {1.f, 1.f});
    wall.layer = 1;
    Object& ball = Ball("Ball", {-3.f, 0.f}, 0.3f);
    ball.layer = 2;
    ball.GetComponent<Rigidbody2D>()->gravityScale = 0.f;
    Step(1);
    auto unchanged = [&](std::uint32_t mask, const std::function<void()>& change) {
        const std::uint64_t before = physics.ShapesVersion(mask);
        change();
        return physics.ShapesVersion(mask) == before;
    };
    // Steps in which nothing on the layer moves.
    EXPECT_TRUE(unchanged(scenery, [&] { Step(3); }));
    // The ball moving is news for its own layer only.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({1.f, 0.f});
    EXPECT_TRUE(unchanged(scenery, [&] { Step(1); }));
    EXPECT_FALSE(unchanged(hand, [&] { Step(1); }));
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.f, 0.f});
    // A static shape moved, disabled, enabled again (built by the reading), or put on
    // another layer by game code (read at once, before any step takes it in).
    EXPECT_FALSE(unchanged(scenery, [&] {
        wall.SetPosition(Vec2{2.f, 1.f});
        Step(1);
    }));
    auto* c = wall.GetComponent<BoxCollider2D>();
    EXPECT_FALSE(unchanged(scenery, [&] { c->SetEnabled(false); }));
    EXPECT_FALSE(unchanged(scenery, [&] { c->SetEnabled(true); }));
    EXPECT_FALSE(unchanged(scenery, [&] { wall.layer = 0; }));
    EXPECT_FALSE(unchanged(scenery, [] {}));  // still not taken in: every reading is new
    // Written back before any step: queries answer as before the write, but not as they did
    // while it lasted.
    EXPECT_FALSE(unchanged(scenery, [&] { wall.layer = 1; }));
    EXPECT_TRUE(unchanged(scenery, [] {}));
    wall.layer = 0;
    Step(1);
    EXPECT_TRUE(unchanged(scenery, [&] { Step(1); }));
    EXPECT_TRUE(unchanged(scenery, [&] { Step(1); }));
}

TEST_F(QueryTest, ACastTellsWhenItsAnswerHangsOnTheOrderOfTheTree) {
    // Two boxes stacked on the ray's line: the ray meets both at one distance.
    Box("Upper", {3.f, 0.5f}, {1.f, 1.f});
    Box("Lower", {3.f, -0.5f}, {1.f, 1.f});
    Box("Single", {3.f, 4.f}, {1.f, 1.f});
    Box("Overlap", {3.2f, 4.f}, {1.f, 1.f});
    Step(1);
    struct Case {
        const char* what;
        Vec2 origin, dir;
        bool nearest, all;  // hangs on the tree's order
    } cases[] = {
        {"a plain hit", {0.f, 4.3f}, {1.f, 0.f}, false, false},
        {"a miss", {0.f, 8.f}, {1.f, 0.f}, false, false},
        {"two shapes at one distance", {0.f, 0.f}, {1.f, 0.f}, true, true},
        {"inside one collider", {2.6f, 4.f}, {-1.f, 0.f}, true, false},
        {"inside two colliders", {3.f, 4.f}, {-1.f, 0.f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool treeOrder = !c.nearest;
        Physics2D::Raycast(physics, c.origin, c.dir, 10.f, ~0u, treeOrder);
        EXPECT_EQ(treeOrder, c.nearest);
        std::vector<RaycastHit2D> hits;
        treeOrder = !c.all;
        Physics2D::RaycastAll(physics, c.origin, c.dir, 10.f, hits, ~0u, treeOrder);
        EXPECT_EQ(treeOrder, c.all);
    }
}

TEST_F(QueryTest, ShapesStillTellsAChangeNearAQueryFromOneElsewhere) {
    world.layers().SetNames({"Default", "Scenery", "Hand"});
    const std::uint32_t scenery = 1u << 1;
    const Vec2 lower{0.f, -1.f}, upper{10.f, 1.f};  // around a ray along the x axis
    Object& near = Box("Near", {4.f, 3.f}, {1.f, 1.f});
    near.layer = 1;
    Object& far = Box("Far", {4.f, 20.f}, {1.f, 1.f});
    far.layer = 1;
    Object& ball = Ball("Ball", {5.f, 3.f}, 0.3f);
    ball.layer = 2;
    ball.GetComponent<Rigidbody2D>()->gravityScale = 0.f;
    Step(1);
    auto still = [&](std::uint32_t mask, const std::function<void()>& change) {
        std::uint64_t reading = physics.ShapesReading();
        change();
        return physics.ShapesStill(reading, mask, lower, upper);
    };
    EXPECT_TRUE(still(scenery, [&] { Step(2); }));
    EXPECT_TRUE(still(scenery, [&] {
        far.SetPosition(Vec2{6.f, 20.f});
        Step(1);
    }));
    // Moved onto the box, and off it again.
    EXPECT_FALSE(still(scenery, [&] {
        near.SetPosition(Vec2{4.f, 0.5f});
        Step(1);
    }));
    EXPECT_FALSE(still(scenery, [&] {
        near.SetPosition(Vec2{4.f, 3.f});
        Step(1);
    }));
    // A body crossing the box in a step: news on its own layer only.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.f, -300.f});
    EXPECT_TRUE(still(scenery, [&] { Step(1); }));
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.f, 300.f});
    EXPECT_FALSE(still(~0u, [&] { Step(1); }));
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.f, 0.f});
    Step(1);
    // A layer written by game code anywhere, a shape disabled or enabled in the box.
    EXPECT_FALSE(still(scenery, [&] { far.layer = 0; }));
    far.layer = 1;
    Step(1);
    near.SetPosition(Vec2{4.f, 0.f});
    Step(1);
    auto* box = near.GetComponent<BoxCollider2D>();
    EXPECT_FALSE(still(scenery, [&] { box->SetEnabled(false); }));
    EXPECT_FALSE(still(scenery, [&] { box->SetEnabled(true); }));

    // A kept reading follows along: a change in the box long after it still counts.
    std::uint64_t reading = physics.ShapesReading();
    for (int i = 0; i < 10; ++i) {
        far.SetPosition(Vec2{static_cast<float>(i), 20.f});
        Step(1);
        EXPECT_TRUE(physics.ShapesStill(reading, scenery, lower, upper));
    }
    near.SetPosition(Vec2{5.f, 0.f});
    Step(1);
    EXPECT_FALSE(physics.ShapesStill(reading, scenery, lower, upper));
    // A change in the box followed by more elsewhere than the physics keeps track of.
    reading = physics.ShapesReading();
    near.SetPosition(Vec2{4.f, 0.f});
    Step(1);
    for (int i = 0; i < 400; ++i) {
        far.SetPosition(Vec2{static_cast<float>(i % 7), 20.f});
        Step(1);
        physics.ShapesReading();
    }
    EXPECT_FALSE(physics.ShapesStill(reading, scenery, lower, upper));
    // A reading no world of this one handed out.
    std::uint64_t foreign = physics.ShapesReading() + 5;
    EXPECT_FALSE(physics.ShapesStill(foreign, scenery, lower, upper));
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
