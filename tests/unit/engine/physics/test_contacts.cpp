// Contact callbacks after the step: trigger enter/stay/exit, solid enter/exit with normals,
// switches, the layer matrix and callbacks that tear things down.
#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {
namespace {

class ContactTest : public PhysicsTest {};

// The zone spans y from -0.3 to 0.3 and the ball's radius is 0.25, so they overlap while its
// centre is between about 0.55 and -0.55. The starting speed of 3 alone covers 3.6 units in 60
// steps, enough to enter and leave.
TEST_F(ContactTest, FallingCircleThroughAStaticTriggerGetsEnterStayExit) {
    Object& zone = Box("Zone", {0.f, 0.f}, {2.f, 0.6f}, /*trigger=*/true);
    Object& ball = Ball("Ball", {0.f, 1.f});
    auto& ballLog = ball.AddComponent<ContactLog>();
    auto& zoneLog = zone.AddComponent<ContactLog>();
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.f, -3.f});
    Step(60);

    ASSERT_GE(ballLog.lines.size(), 3u);
    EXPECT_EQ(ballLog.lines.front(), "Enter:Zone");
    EXPECT_EQ(ballLog.lines.back(), "Exit:Zone");
    EXPECT_EQ(ballLog.Count("Enter:Zone"), 1);
    EXPECT_EQ(ballLog.Count("Exit:Zone"), 1);
    // Every line between the first enter and the last exit must be a stay, hence the total less
    // two.
    EXPECT_EQ(ballLog.Count("Stay:Zone"), static_cast<int>(ballLog.lines.size()) - 2);
    EXPECT_EQ(zoneLog.Count("Enter:Ball"), 1);
    EXPECT_EQ(zoneLog.Count("Exit:Ball"), 1);
    EXPECT_EQ(zoneLog.Count("Stay:Ball"), ballLog.Count("Stay:Zone"));
    EXPECT_LT(ball.position2D().y, -1.f);  // a trigger does not stop it
}

TEST_F(ContactTest, SolidContactTellsBothSidesWithNormalsTowardsEach) {
    Object& ground = Box("Ground", {0.f, 0.f}, {4.f, 1.f});
    Object& ball = Ball("Ball", {0.f, 1.5f});
    auto& ballLog = ball.AddComponent<ContactLog>();
    auto& groundLog = ground.AddComponent<ContactLog>();
    Step(60);
    // Comparing the whole list also shows that the contact does not break and restart while the
    // ball settles.
    EXPECT_EQ(ballLog.lines, std::vector<std::string>{"Hit:Ground"});
    ASSERT_EQ(ballLog.hits.size(), 1u);
    const Collision2D& c = ballLog.hits[0];
    EXPECT_EQ(c.gameObject, &ground);
    EXPECT_EQ(c.otherCollider, ball.GetComponent<CircleCollider2D>());
    // The rigidbody is that of the other side: the ground has none, while the ground's own record
    // below names the ball's.
    EXPECT_EQ(c.rigidbody, nullptr);
    // Each side gets a normal pointing towards itself: up for the ball, down for the ground. The
    // point lies on the ground's top face at y = 0.5.
    EXPECT_NEAR(c.normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
    ASSERT_EQ(groundLog.hits.size(), 1u);
    EXPECT_EQ(groundLog.hits[0].rigidbody, ball.GetComponent<Rigidbody2D>());
    EXPECT_NEAR(groundLog.hits[0].normal.y, -1.f, 1e-3f);
    EXPECT_NEAR(ball.position2D().y, 0.75f, 0.03f);  // resting on the ground
    EXPECT_TRUE(Physics2D::IsTouching(*ball.GetComponent<CircleCollider2D>(),
                                      *ground.GetComponent<BoxCollider2D>()));

    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.f, 5.f});
    // Ten steps are 0.2 s, so at 5 units a second the ball rises by a little under 1 unit, enough
    // to end the contact.
    Step(10);
    EXPECT_EQ(ballLog.lines.back(), "Left:Ground");
    EXPECT_FALSE(Physics2D::IsTouching(*ball.GetComponent<CircleCollider2D>(),
                                       *ground.GetComponent<BoxCollider2D>()));
}

TEST_F(ContactTest, DisabledColliderMakesNoContactsAndDisablingEndsThem) {
    Object& zone = Box("Zone", {0.f, 0.f}, {2.f, 2.f}, /*trigger=*/true);
    Object& wall = Box("Wall", {0.f, -3.f}, {4.f, 1.f});
    wall.GetComponent<BoxCollider2D>()->SetEnabled(false);
    Object& ball = Ball("Ball", {0.f, 0.f});
    // Without gravity the ball stays inside the zone, so an exit can only come from switching the
    // collider off.
    ball.GetComponent<Rigidbody2D>()->gravityScale = 0.f;
    auto& log = ball.AddComponent<ContactLog>();
    Step(2);
    EXPECT_EQ(log.Count("Enter:Zone"), 1);

    zone.GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The exit is delivered by the step that follows the switch, which is why the log is read
    // after it.
    Step(1);
    EXPECT_EQ(log.lines.back(), "Exit:Zone");
    std::size_t seen = log.lines.size();
    Step(3);
    EXPECT_EQ(log.lines.size(), seen);  // no stay for a disabled collider

    // Falling through the disabled wall.
    ball.GetComponent<Rigidbody2D>()->gravityScale = 1.f;
    Step(60);
    // The wall's top is at y = -2.5, so a ball stopped by it would rest at -2.25; below -4 it has
    // passed right through.
    EXPECT_LT(ball.position2D().y, -4.f);
    EXPECT_EQ(log.Count("Hit:Wall"), 0);
}

TEST_F(ContactTest, ReshapingKeepsAnOverlapGoingAndChangingKindEndsIt) {
    Object& zone = Box("Zone", {0.f, 0.f}, {2.f, 2.f}, /*trigger=*/true);
    Object& ball = Ball("Ball", {0.f, 0.f});
    ball.GetComponent<Rigidbody2D>()->gravityScale = 0.f;
    auto& log = ball.AddComponent<ContactLog>();
    Step(2);
    auto* box = zone.GetComponent<BoxCollider2D>();
    // The size and then the scale change the shape under a ball that never leaves it. The pair
    // must go on as one overlap, with stays and no second enter.
    box->size = {3.f, 3.f};
    Step(1);
    zone.SetLocalScale({1.5f, 1.f});
    Step(1);
    EXPECT_EQ(log.Count("Enter:Zone"), 1);
    EXPECT_EQ(log.Count("Exit:Zone"), 0);
    EXPECT_EQ(log.lines.back(), "Stay:Zone");

    // Turning the trigger solid ends the overlap and starts a solid contact in the same step,
    // though nothing has moved away.
    box->isTrigger = false;
    Step(1);
    EXPECT_EQ(log.Count("Exit:Zone"), 1);
    EXPECT_EQ(log.Count("Hit:Zone"), 1);
}

// Destroys the other object and switches its own collider off on the first enter.
class Spoiler : public Component {
    ZORVIK_COMPONENT(Spoiler)
  public:
    int enters = 0;
    int exits = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        ++enters;
        world().Destroy(other.gameObject());
        // Needs a BoxCollider2D on the same object, which the Box helper provides.
        GetComponent<BoxCollider2D>()->SetEnabled(false);
    }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST_F(ContactTest, CallbacksMayDestroyObjectsAndDisableColliders) {
    Object& zone = Box("Zone", {0.f, 0.f}, {3.f, 3.f}, /*trigger=*/true);
    auto& spoiler = zone.AddComponent<Spoiler>();
    Object& a = Ball("A", {0.f, 0.f});
    Object& b = Ball("B", {0.5f, 0.f});
    auto& logB = b.AddComponent<ContactLog>();
    // Both balls start inside the zone, so two pairs are waiting when the first callback runs.
    Step(3);
    // The collider went off before the second pair was told: that pair is never reported.
    EXPECT_EQ(spoiler.enters, 1);
    // The pair that was told of its enter still gets its exit, even though its ball was destroyed
    // and the collider is off.
    EXPECT_EQ(spoiler.exits, 1);
    // Either ball may be told first, so the test asks only that exactly one of them was destroyed.
    EXPECT_NE(a.IsDestroyed(), b.IsDestroyed());
    // Holds in both cases: B has an enter matched by an exit, or neither.
    EXPECT_EQ(logB.Count("Enter:Zone"), logB.Count("Exit:Zone"));
    Step(3);
    EXPECT_EQ(spoiler.enters, 1);
}

TEST_F(ContactTest, LayerMatrixFiltersContactsAndRunTimeLayerChangesCount) {
    world.layers().SetNames({"Default", "Ghost"});
    // The ghost on layer 1 passes through Ground on layer 0, while Other, on layer 0 like its
    // ledge, still lands there.
    world.layers().SetCollides(1, 0, false);
    Box("Ground", {0.f, 0.f}, {4.f, 1.f});
    Object& ghost = Ball("Ghost", {0.f, 2.f});
    ghost.layer = 1;
    Object& other = Ball("Other", {3.f, 2.f});
    Box("Ledge", {3.f, 0.f}, {1.f, 1.f});
    auto& log = ghost.AddComponent<ContactLog>();
    Step(80);
    EXPECT_LT(ghost.position2D().y, 0.f);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_NEAR(other.position2D().y, 0.75f, 0.03f);

    // Back to Default, the ghost lands on the next thing below; Other, asleep on its ledge,
    // falls when the matrix lets Default pass through Default.
    ASSERT_FALSE(other.GetComponent<Rigidbody2D>()->IsAwake());
    ghost.SetPosition(Vec2{0.f, 2.f});
    // Clears the speed gained in the first fall, so the ghost starts again from rest.
    ghost.GetComponent<Rigidbody2D>()->SetVelocity({0.f, 0.f});
    ghost.layer = 0;
    // With layer 0 ignoring itself and meeting layer 1, both balls drop through Ground and Ledge
    // and only the floor can stop them. Its top is at -2.5, so they rest at -2.5 + 0.25 = -2.25.
    world.layers().SetCollides(0, 0, false);
    world.layers().SetCollides(1, 0, true);
    Object& floor = Box("Floor", {0.f, -3.f}, {20.f, 1.f});
    floor.layer = 1;
    Step(60);
    EXPECT_NEAR(ghost.position2D().y, -2.25f, 0.05f);
    EXPECT_EQ(log.Count("Hit:Floor"), 1);
    EXPECT_EQ(log.Count("Hit:Ground"), 0);
    EXPECT_NEAR(other.position2D().y, -2.25f, 0.05f);
}

TEST_F(ContactTest, SleepingBodyNoticesTriggersMovedOrSwitchedOntoIt) {
    world.layers().SetNames({"Default", "Hidden"});
    world.layers().SetCollides(0, 1, false);
    Box("Ground", {0.f, 0.f}, {4.f, 1.f});
    // Covers y from 0.3 to 1.3, so the ball resting at 0.75 lies inside it but is filtered out
    // until the matrix changes.
    Box("Mist", {0.f, 0.8f}, {1.f, 1.f}, /*trigger=*/true).layer = 1;
    Object& ball = Ball("Ball", {0.f, 0.8f});
    auto* body = ball.GetComponent<Rigidbody2D>();
    auto& log = ball.AddComponent<ContactLog>();
    Step(60);
    // Each part of this test must begin with the ball asleep. Box2D does not update a contact when
    // both its bodies are asleep or static, so the enter depends on the change itself waking the
    // ball.
    ASSERT_FALSE(body->IsAwake());
    world.layers().SetCollides(0, 1, true);
    Step(2);
    EXPECT_EQ(log.Count("Enter:Mist"), 1);

    Step(60);
    ASSERT_FALSE(body->IsAwake());
    Object& guard = Box("Guard", {5.f, 0.75f}, {0.5f, 0.5f}, /*trigger=*/true);
    Object& post = Box("Post", {-5.f, 0.75f}, {0.5f, 0.5f}, /*trigger=*/true);
    // Guard is a bare collider and Post has a static body of its own, so the two moves below cover
    // both ways a trigger can be carried onto a sleeper.
    post.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Static;
    Step(2);
    guard.SetPosition(Vec2{0.f, 0.75f});
    Step(2);
    EXPECT_EQ(log.Count("Enter:Guard"), 1);

    // The last enter woke the ball; these steps let it fall asleep again before Post arrives.
    Step(60);
    ASSERT_FALSE(body->IsAwake());
    post.SetPosition(Vec2{0.f, 0.75f});
    Step(2);
    EXPECT_EQ(log.Count("Enter:Post"), 1);
}

}  // namespace
}  // namespace physics_test
