// Bodies and their objects: write-back, teleports that wake, authored fields, mass, springs.
#include <box2d/box2d.h>

#include <limits>

#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/LogCapture.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, MovedSleepingBodyWakesAndFallsFromItsNewPlace) {
    Box("Ground", {0.f, 0.f}, {4.f, 1.f});
    Object& crate = Box("Crate", {0.f, 1.f}, {0.5f, 0.5f});
    auto& body = crate.AddComponent<Rigidbody2D>();
    Step(90);
    ASSERT_FALSE(body.IsAwake());
    EXPECT_NEAR(crate.position2D().y, 0.75f, 0.03f);

    crate.SetPosition(Vec2{1.f, 3.f});
    Step(1);
    EXPECT_TRUE(body.IsAwake());
    EXPECT_NEAR(body.position().x, 1.f, 1e-4f);
    EXPECT_LT(body.position().y, 3.f);
    EXPECT_GT(body.position().y, 2.9f);
    // Drawn one step behind: the jump is shown as a jump, from the new place.
    EXPECT_EQ(crate.position2D(), (Vec2{1.f, 3.f}));
    Step(60);
    EXPECT_NEAR(crate.position2D().y, 0.75f, 0.03f);
}

TEST_F(BodyTest, PosesAndAuthoredFieldsFollowTheSimulation) {
    physics.SetGravity({0.f, 0.f});
    Object& spinner = Ball("Spinner", {0.f, 0.f});
    auto& rb = *spinner.GetComponent<Rigidbody2D>();
    rb.angularDrag = 0.f;
    rb.SetAngularVelocity(90.f);
    rb.SetVelocity({1.f, 0.f});
    Step(50);
    EXPECT_NEAR(rb.position().x, 1.f, 1e-3f);
    EXPECT_NEAR(rb.rotation(), 90.f, 0.5f);

    // Fields written by game code take effect at the next step.
    rb.freezeRotation = true;
    rb.linearDrag = 50.f;
    Step(10);
    EXPECT_NEAR(rb.rotation(), 90.f, 0.5f);
    EXPECT_LT(rb.velocity().x, 0.01f);

    rb.gravityScale = 2.f;
    physics.SetGravity({0.f, -10.f});
    rb.linearDrag = 0.f;
    rb.SetVelocity({0.f, 0.f});
    Step(50);
    EXPECT_NEAR(rb.velocity().y, -20.f, 0.3f);
    rb.bodyType = RigidbodyType2D::Static;
    Step(1);
    Vec2 held = spinner.position2D();
    Step(5);
    EXPECT_EQ(spinner.position2D(), held);
}

TEST_F(BodyTest, InterpolatedBodiesShowTheirPoseBetweenSteps) {
    physics.SetGravity({0.f, 0.f});
    Object& smooth = Ball("Smooth", {0.f, 0.f});
    Object& plain = Ball("Plain", {0.f, 2.f});
    auto& rb = *smooth.GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb.interpolation, RigidbodyInterpolation2D::Interpolate);  // the default
    plain.GetComponent<Rigidbody2D>()->interpolation = RigidbodyInterpolation2D::None;
    for (Object* o : {&smooth, &plain}) o->GetComponent<Rigidbody2D>()->SetVelocity({1.f, 0.f});
    Step(10);  // both bodies at x = 0.2
    ASSERT_NEAR(rb.position().x, 0.2f, 1e-4f);

    // A 60 Hz frame after a 50 Hz step: 0.0067 s into the next step, a third of it.
    world.Tick(1.f / 60.f);
    EXPECT_NEAR(rb.position().x, 0.2f, 1e-4f);  // no step ran
    EXPECT_NEAR(smooth.position2D().x, 0.2f - 0.02f + 0.02f * (1.f / 60.f) / 0.02f, 1e-3f);
    EXPECT_NEAR(plain.position2D().x, 0.2f, 1e-4f);
    world.Tick(1.f / 60.f);  // a step ran; two thirds of the next one accumulated
    EXPECT_NEAR(rb.position().x, 0.22f, 1e-4f);
    EXPECT_NEAR(smooth.position2D().x, 0.2f + 0.02f * (2.f / 60.f - 0.02f) / 0.02f, 1e-3f);

    // Moved by hand: the move is kept, not smoothed over, and the body follows it.
    smooth.SetPosition(Vec2{5.f, 0.f});
    world.Tick(1.f / 60.f);
    EXPECT_NEAR(rb.position().x, 5.02f, 1e-3f);
    EXPECT_GT(smooth.position2D().x, 4.99f);
}

// The circle's centre in the world, where Box2D has it.
Vec2 CentreOf(const CircleCollider2D& c) {
    const b2Fixture* f = c.fixtures().at(0);
    const b2Vec2 p =
        f->GetBody()->GetWorldPoint(static_cast<const b2CircleShape*>(f->GetShape())->m_p);
    return {p.x, p.y};
}

TEST_F(BodyTest, AShapeEnabledOnABodyIsBuiltWhereItsObjectIsNotWhereTheBodyWas) {
    physics.SetGravity({0.f, 0.f});
    struct Case {
        const char* what;
        RigidbodyInterpolation2D interpolation;
        Vec2 velocity;
        bool moveByHand;
    };
    const Case cases[] = {
        {"moved by hand since the last step", RigidbodyInterpolation2D::None, {}, true},
        {"drawn between two steps", RigidbodyInterpolation2D::Interpolate, {6.f, 0.f}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Object& hand = Ball("Hand", {0.f, -8.f}, 0.4f);
        auto& rb = *hand.GetComponent<Rigidbody2D>();
        rb.interpolation = k.interpolation;
        rb.SetVelocity(k.velocity);
        auto& circle = *hand.GetComponent<CircleCollider2D>();
        Step(2);
        circle.SetEnabled(false);
        world.Tick(1.f / 60.f);
        world.Tick(1.f / 60.f);  // half a step accumulated: an interpolated hand is drawn behind
        if (k.moveByHand) hand.SetPosition(Vec2{3.f, 7.3f});
        circle.SetEnabled(true);
        // The first query builds the shape; it stands with its body until the step places it.
        Physics2D::OverlapPoint(world, {100.f, 100.f});
        ASSERT_TRUE(circle.simulated());
        EXPECT_LT(Vec2::Distance(CentreOf(circle), rb.position()), 1e-4f);
        world.Tick(1.f / 60.f);
        EXPECT_LT(Vec2::Distance(CentreOf(circle), rb.position()), 1e-4f);
        if (k.moveByHand) {
            EXPECT_LT(Vec2::Distance(rb.position(), {3.f, 7.3f}), 1e-4f);
            EXPECT_EQ(Physics2D::OverlapPoint(world, {3.f, 7.3f}), &circle);
        }
        world.Destroy(hand);
        world.FlushDestroyed();
    }
}

/// Where its object stands in its last FixedUpdate and Update.
class PoseProbe : public Component {
    ZORVIK_COMPONENT(PoseProbe)
  public:
    Vec2 inFixed, inUpdate;
    void FixedUpdate() override { inFixed = gameObject().position2D(); }
    void Update() override { inUpdate = gameObject().position2D(); }
};

TEST_F(BodyTest, GameLogicInTheStepSeesTheSimulatedPoseAndTurnsKeepTheBodyMoving) {
    physics.SetGravity({0.f, 0.f});
    Object& ball = Ball("Ball", {0.f, 0.f});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    auto& probe = ball.AddComponent<PoseProbe>();
    rb.SetVelocity({1.f, 0.f});
    Step(5);
    for (int frame = 0; frame < 12; ++frame) {
        const Vec2 before = rb.position();
        world.Tick(1.f / 60.f);
        if (rb.position() != before) {
            EXPECT_EQ(probe.inFixed, before) << frame;
        }
        EXPECT_EQ(probe.inUpdate, ball.position2D()) << frame;
        EXPECT_LT(ball.position2D().x, rb.position().x) << frame;  // drawn one step behind
    }

    // Turned by game code every frame (a tween): the turn stays, the body still glides on.
    float x = ball.position2D().x;
    for (int frame = 0; frame < 12; ++frame) {
        ball.SetRotation(ball.rotation() + 5.f);
        const float turned = ball.rotation();
        world.Tick(1.f / 60.f);
        EXPECT_NEAR(ball.rotation(), turned, 1e-3f) << frame;
        EXPECT_NEAR(ball.position2D().x - x, 1.f / 60.f, 2e-3f) << frame;
        x = ball.position2D().x;
    }
    EXPECT_NEAR(rb.velocity().x, 1.f, 1e-4f);
}

TEST_F(BodyTest, MassIsSpreadOverEveryShapeOfTheBody) {
    Object& o = world.CreateObject("Cart");
    // The collider comes first: the body that follows still takes it over.
    o.AddComponent<BoxCollider2D>().size = {2.f, 1.f};
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.mass = 3.f;
    Object& wheel = world.CreateObject("Wheel", &o);
    wheel.SetLocalPosition({1.f, -0.5f, 0.f});
    wheel.AddComponent<CircleCollider2D>().radius = 0.3f;
    Step(1);
    ASSERT_NE(rb.body(), nullptr);
    EXPECT_NEAR(rb.body()->GetMass(), 3.f, 1e-4f);
    int fixtures = 0;
    for (b2Fixture* f = rb.body()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 2);
    rb.mass = 5.f;
    wheel.GetComponent<CircleCollider2D>()->radius = 0.6f;
    Step(1);
    EXPECT_NEAR(rb.body()->GetMass(), 5.f, 1e-4f);
    rb.mass = 0.f;  // a dynamic body needs some mass
    Step(1);
    EXPECT_NEAR(rb.body()->GetMass(), 1e-4f, 1e-6f);

    // Without its body the shapes stay as static colliders where they are.
    rb.SetEnabled(false);
    Step(5);
    EXPECT_TRUE(wheel.GetComponent<CircleCollider2D>()->simulated());
    EXPECT_EQ(wheel.GetComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);
    Vec2 at = o.position2D();
    Step(5);
    EXPECT_EQ(o.position2D(), at);
}

TEST_F(BodyTest, KinematicBodiesMoveByVelocityOrMovePosition) {
    Object& lift = Ball("Lift", {0.f, 0.f}, 0.5f, RigidbodyType2D::Kinematic);
    auto& rb = *lift.GetComponent<Rigidbody2D>();
    rb.SetVelocity({0.f, 2.f});
    Step(25);
    EXPECT_NEAR(rb.position().y, 1.f, 1e-4f);
    rb.SetVelocity({0.f, 0.f});
    rb.MovePosition({3.f, 1.f});
    Step(1);
    EXPECT_NEAR(rb.position().x, 3.f, 1e-4f);
    EXPECT_EQ(rb.velocity(), (Vec2{0.f, 0.f}));
    Step(3);
    EXPECT_NEAR(lift.position2D().x, 3.f, 1e-4f);  // at rest it is drawn where it is

    // A dynamic body under gravity and drag lands on the place too, its velocity kept.
    Object& ball = Ball("Ball", {0.f, 5.f});
    auto& falling = *ball.GetComponent<Rigidbody2D>();
    falling.linearDrag = 8.f;
    Step(3);
    const Vec2 speed = falling.velocity();
    falling.MovePosition({0.5f, 5.f});
    Step(1);
    EXPECT_NEAR(falling.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(falling.position().y, 5.f, 1e-4f);
    EXPECT_EQ(falling.velocity(), speed);
}

TEST_F(BodyTest, AStaticShapeBroughtUnderABodyByItsParentsRidesOnTheBody) {
    physics.SetGravity({0.f, 0.f});
    Object& cart = Ball("Cart", {5.f, 0.f}, 0.5f, RigidbodyType2D::Kinematic);
    Object& holder = world.CreateObject("Holder");
    Object& crate = Box("Crate", {0.f, 3.f}, {1.f, 1.f});
    crate.SetParent(&holder);
    Step(1);
    auto* shape = crate.GetComponent<BoxCollider2D>();
    ASSERT_EQ(shape->attachedRigidbody(), nullptr);
    // Moved about on its own first, with other objects changing parents meanwhile.
    world.CreateObject("Other").SetParent(&holder);
    crate.SetPosition(Vec2{0.f, 4.f});
    Step(1);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.f, 4.f}), shape);
    crate.SetPosition(Vec2{0.f, 3.f});
    Step(1);
    // Its parent is put under the cart: from the next step the crate is a shape of the cart.
    holder.SetParent(&cart);
    Step(1);
    EXPECT_EQ(shape->attachedRigidbody(), cart.GetComponent<Rigidbody2D>());
    cart.GetComponent<Rigidbody2D>()->SetVelocity({0.f, 1.f});
    Step(50);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.f, 4.f}), shape);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.f, 3.f}), nullptr);
}

class SpringTest : public PhysicsTest {
  protected:
    SpringTest() {
        physics.SetGravity({0.f, 0.f});
        pointer = &Ball("Pointer", {0.f, 0.f}, 0.1f, RigidbodyType2D::Kinematic);
        pointer->GetComponent<CircleCollider2D>()->SetEnabled(false);
        hand = &Ball("Hand", {0.f, -1.f}, 0.25f);
        hand->GetComponent<Rigidbody2D>()->linearDrag = 8.f;
        spring = &hand->AddComponent<SpringJoint2D>();
        spring->connectedBody = pointer->GetComponent<Rigidbody2D>();
        spring->autoConfigureDistance = false;
        spring->distance = 0.f;
        spring->frequency = 3.f;
        spring->dampingRatio = 0.7f;
    }
    /// Moves the pointer by its transform, a little each step, as a finger would.
    void DragTo(Vec2 target, int steps) {
        Vec2 from = pointer->position2D();
        for (int i = 1; i <= steps; ++i) {
            pointer->SetPosition(Vec2::Lerp(from, target, static_cast<float>(i) / steps));
            Step(1);
        }
        Step(60);
    }
    Object* pointer = nullptr;
    Object* hand = nullptr;
    SpringJoint2D* spring = nullptr;
};

TEST_F(SpringTest, TiedBallFollowsTheMovedAnchorAndIsStoppedByAWall) {
    DragTo({2.f, 0.f}, 20);
    EXPECT_NEAR(Vec2::Distance(hand->position2D(), {2.f, 0.f}), 0.f, 0.05f);

    Box("Wall", {4.f, 0.f}, {0.5f, 6.f});
    DragTo({6.f, 0.f}, 30);
    // Wall face at x = 3.75, the hand's radius 0.25.
    EXPECT_LT(hand->position2D().x, 3.5f + 0.02f);
    EXPECT_GT(hand->position2D().x, 3.3f);

    spring->SetEnabled(false);
    DragTo({0.f, 0.f}, 20);
    EXPECT_GT(hand->position2D().x, 3.f);
    spring->SetEnabled(true);
    DragTo({0.f, 0.f}, 1);
    EXPECT_LT(hand->position2D().x, 0.1f);
}

TEST_F(SpringTest, SpringPushesBackWhenCompressedUnlessItIsRigid) {
    spring->distance = 1.f;
    Step(60);
    EXPECT_NEAR(Vec2::Distance(hand->position2D(), pointer->position2D()), 1.f, 0.02f);
    // Towards the hand: a rope would go slack, the spring pushes the hand away.
    DragTo({0.f, -0.6f}, 5);
    EXPECT_NEAR(Vec2::Distance(hand->position2D(), pointer->position2D()), 1.f, 0.05f);
    EXPECT_LT(hand->position2D().y, -1.3f);

    // Negative damping would feed energy in: it counts as none.
    spring->dampingRatio = -5.f;
    DragTo({0.f, 0.f}, 1);
    EXPECT_NEAR(Vec2::Distance(hand->position2D(), pointer->position2D()), 1.f, 0.1f);

    // Frequency zero: a rod that keeps its length at once.
    spring->frequency = 0.f;
    Step(1);
    pointer->SetPosition(Vec2{0.f, 0.f});
    Step(1);
    EXPECT_NEAR(Vec2::Distance(hand->position2D(), pointer->position2D()), 1.f, 0.02f);
}

TEST_F(BodyTest, ShapesThatCannotBeBuiltAreLoggedAndLeftOut) {
    test_support::LogCapture log;
    Object& o = world.CreateObject("Bad");
    o.AddComponent<PolygonCollider2D>().points = {{0, 0}, {1, 0}};
    o.AddComponent<BoxCollider2D>().size = {0.f, 1.f};
    Object& bow = world.CreateObject("Bow");
    bow.AddComponent<PolygonCollider2D>().points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    Step(2);
    std::vector<std::string> lines = log.lines();
    for (auto* c : {static_cast<Collider2D*>(o.GetComponent<PolygonCollider2D>()),
                    static_cast<Collider2D*>(o.GetComponent<BoxCollider2D>()),
                    static_cast<Collider2D*>(bow.GetComponent<PolygonCollider2D>())})
        EXPECT_FALSE(c->simulated());
    ASSERT_EQ(lines.size(), 3u);  // once each, not every step
    EXPECT_NE(lines[0].find("PolygonCollider2D on 'Bad': points: a polygon needs at least 3"),
              std::string::npos);
    EXPECT_NE(lines[1].find("BoxCollider2D on 'Bad': size must be positive"), std::string::npos);
    EXPECT_NE(lines[2].find("'Bow': points: the outline crosses itself"), std::string::npos);

    // Fixed by game code: built at the next step.
    o.GetComponent<BoxCollider2D>()->size = {1.f, 1.f};
    Step(1);
    EXPECT_TRUE(o.GetComponent<BoxCollider2D>()->simulated());
}

TEST(PhysicsLifetimeTest, ObjectsAndThePhysicsWorldMayGoInEitherOrder) {
    // Objects deleted while contacts are live and queued (a scene switch).
    {
        World world;
        PhysicsWorld physics(world);
        Object& zone = world.CreateObject("Zone");
        zone.AddComponent<BoxCollider2D>().isTrigger = true;
        Object& ball = world.CreateObject("Ball");
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>();
        auto& spring = ball.AddComponent<SpringJoint2D>();
        world.Tick(0.02f);
        ASSERT_NE(spring.joint(), nullptr);
        zone.GetComponent<BoxCollider2D>()->SetEnabled(false);  // queues an exit
        world.DestroySceneObjects();
        world.Tick(0.02f);
        EXPECT_EQ(physics.box2d().GetBodyCount(), 1);
        EXPECT_EQ(physics.box2d().GetJointCount(), 0);
    }
    // The physics world goes first (as the runtime tears down), then the objects.
    World world;
    auto physics = std::make_unique<PhysicsWorld>(world);
    Object& ball = world.CreateObject("Ball");
    ball.AddComponent<Rigidbody2D>();
    auto& collider = ball.AddComponent<CircleCollider2D>();
    world.Tick(0.02f);
    physics.reset();
    EXPECT_EQ(world.Service<PhysicsWorld>(), nullptr);
    EXPECT_FALSE(collider.simulated());
    ball.SetActive(false);
    world.Tick(0.02f);
}

TEST_F(BodyTest, PlacesBeyondThePhysicsReachAreLeftOutUntilTheyComeBack) {
    // Nesting and movers can carry an object past anything a file may hold; Box2D asserts on
    // what is not finite, so such places never reach it.
    test_support::LogCapture log;
    physics.SetGravity({0.f, 0.f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vec2 beyond[] = {{1e30f, 0.f}, {0.f, -2e5f}, {nan, 0.f}, {0.f, inf}};
    Object& wall = Box("Wall", {0.f, 0.f}, {1.f, 1.f});
    Object& ball = Ball("Ball", {3.f, 0.f});
    Step(1);
    for (Vec2 p : beyond) {
        wall.SetPosition(p);
        ball.SetPosition(p + Vec2{3.f, 0.f});
        Step(2);
        EXPECT_EQ(Physics2D::OverlapPoint(world, {0.f, 0.f}), nullptr) << p.x << ", " << p.y;
        wall.SetPosition(Vec2{0.f, 0.f});
        ball.SetPosition(Vec2{3.f, 0.f});
        Step(2);
        EXPECT_NE(Physics2D::OverlapPoint(world, {0.f, 0.f}), nullptr) << "the wall is back";
        EXPECT_NE(Physics2D::OverlapPoint(world, {3.f, 0.f}), nullptr) << "the ball is back";
        EXPECT_EQ(ball.position2D(), (Vec2{3.f, 0.f}));
    }
    // Made beyond reach, then brought in; a shape added while its body is beyond.
    Object& late = Ball("Late", {1e30f, 0.f});
    Object& added = world.CreateObject("Added");
    added.SetPosition(Vec2{0.f, 3.f});
    added.AddComponent<Rigidbody2D>();
    Step(1);
    added.SetPosition(Vec2{nan, 0.f});
    added.AddComponent<CircleCollider2D>().radius = 0.25f;
    Step(2);
    late.SetPosition(Vec2{-3.f, 0.f});
    added.SetPosition(Vec2{0.f, 3.f});
    Step(2);
    EXPECT_NE(Physics2D::OverlapPoint(world, {-3.f, 0.f}), nullptr) << "the late ball is in";
    EXPECT_NE(Physics2D::OverlapPoint(world, {0.f, 3.f}), nullptr) << "the added shape is in";
    EXPECT_EQ(log.Count("BoxCollider2D on 'Wall' at"), 4) << "once per excursion";
    EXPECT_EQ(log.Count("Rigidbody2D on 'Ball' at"), 4);
    EXPECT_TRUE(log.Contains("beyond the physics' reach of 100000 units"));

    // Shapes grown past reach by nested scales (each one within a file's limits) and a turn
    // that is not finite.
    Object& outer = world.CreateObject("Outer");
    outer.SetLocalScale({1000.f, 1000.f});
    Object& inner = world.CreateObject("Inner", &outer);
    inner.SetLocalScale({1000.f, 1000.f});
    auto& huge = inner.AddComponent<BoxCollider2D>();
    huge.size = {1.f, 1.f};
    Object& spun = Box("Spun", {5.f, 5.f}, {1.f, 1.f});
    spun.SetRotation(inf);
    Step(2);
    EXPECT_TRUE(log.Contains("BoxCollider2D on 'Outer/Inner' at"));
    EXPECT_TRUE(log.Contains("BoxCollider2D on 'Spun' at"));
    EXPECT_EQ(Physics2D::OverlapPoint(world, {5.f, 5.f}), nullptr);
    // Rays from nowhere find nothing.
    EXPECT_EQ(Physics2D::Raycast(world, {nan, 0.f}, {1.f, 0.f}, 10.f).collider, nullptr);
    EXPECT_EQ(Physics2D::Raycast(world, {-5.f, 0.f}, {inf, 0.f}, 10.f).collider, nullptr);
    EXPECT_NE(Physics2D::Raycast(world, {-5.f, 0.f}, {1.f, 0.f}, 10.f).collider, nullptr);
}

}  // namespace
}  // namespace physics_test
