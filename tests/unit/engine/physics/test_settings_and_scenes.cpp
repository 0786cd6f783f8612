// Layer settings from JSON and physics components in scene files.
#include "PhysicsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/PhysicsComponents.h"

namespace physics_test {
namespace {

using nlohmann::json;

class SettingsTest : public PhysicsTest {};

// Indexes follow the order of the "layers" list: Default 0, Scenery 1, Hand 2, Goal 3. Only Hand
// and Goal have a "collide" list, so the checks below cover pairs with two lists, with one and
// with none.
TEST_F(SettingsTest, LayersAndMatrixAreRead) {
    std::string error;
    ASSERT_TRUE(LoadPhysicsSettings(world, json::parse(R"({
        "layers": ["Default", "Scenery", "Hand", "Goal"],
        "collide": {"Hand": ["Scenery", "Goal"], "Goal": ["Hand", "Goal"]}})"),
                                    error))
        << error;
    const LayerTable& t = world.layers();
    EXPECT_EQ(t.IndexOf("Goal"), 3);
    // Scenery has no list of its own; being named in Hand's list is enough for the pair to
    // collide.
    EXPECT_TRUE(t.Collides(2, 1));
    EXPECT_TRUE(t.Collides(3, 2));
    EXPECT_TRUE(t.Collides(3, 3));
    EXPECT_FALSE(t.Collides(2, 2));  // the hand's list leaves itself out
    // Default has no list, but Hand's list leaves it out, and that one omission keeps the pair
    // apart.
    EXPECT_FALSE(t.Collides(0, 2));
    EXPECT_FALSE(t.Collides(3, 1));  // Goal lists only Hand and Goal
    EXPECT_TRUE(t.Collides(0, 1));   // unlisted layers collide with every unlisted one
    EXPECT_TRUE(t.Collides(1, 1));
}

TEST_F(SettingsTest, BadSettingsAreRefusedAndLeaveTheTableAlone) {
    // The table starts with an extra name and a switched-off pair, so that the checks at the end
    // can tell an untouched table from one that was reset or refilled.
    world.layers().SetNames({"Default", "Kept"});
    world.layers().SetCollides(0, 1, false);
    // Each entry pairs a settings text with a fragment its error must contain. Several of them,
    // such as the unknown layer 'B' under "collide", have a valid "layers" list, so a loader that
    // wrote the names before checking the rest would lose "Kept".
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "expected an object"},
        {R"({"collide": {}})", "field 'layers': expected a list"},
        {R"({"layers": []})", "field 'layers': expected a list"},
        {R"({"layers": ["A", 3]})", "field 'layers[1]': expected a layer name"},
        {R"({"layers": ["A", ""]})", "field 'layers[1]': expected a layer name"},
        {R"({"layers": ["A", "A"]})", "field 'layers[1]': layer 'A' is named twice"},
        {R"({"layers": ["A"], "gravity": 1})", "field 'gravity': unknown field"},
        {R"({"layers": ["A"], "collide": []})", "field 'collide': expected an object"},
        {R"({"layers": ["A"], "collide": {"B": []}})", "field 'collide.B': unknown layer 'B'"},
        {R"({"layers": ["A"], "collide": {"A": "A"}})", "field 'collide.A': expected a list"},
        {R"({"layers": ["A"], "collide": {"A": ["C"]}})", "field 'collide.A': unknown layer \"C\""},
    };
    for (auto [text, expected] : cases) {
        // A fresh string for every case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(LoadPhysicsSettings(world, json::parse(text), error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
    // The names run from L0 to L32, which makes 33, one past the limit. They all differ, so the
    // duplicate-name check cannot be what refuses them.
    json tooMany = {{"layers", json::array()}};
    for (int i = 0; i < 33; ++i)
        tooMany["layers"].push_back(std::string(1, 'L').append(std::to_string(i)));
    std::string error;
    EXPECT_FALSE(LoadPhysicsSettings(world, tooMany, error));
    EXPECT_NE(error.find("at most 32 layers"), std::string::npos);
    // Checked after all the refusals: "Kept" must still be at index 1 and pair 0-1 still off.
    EXPECT_EQ(world.layers().IndexOf("Kept"), 1);
    EXPECT_FALSE(world.layers().Collides(0, 1));
}

class SceneTest : public PhysicsTest {
  protected:
    SceneTest()
        : res(std::string(ZORVIK_SOURCE_DIR) + "/tests/unit/engine/physics/data"),
          loader(res, reg) {
        // Component types are registered here, before a test body can load a scene that names
        // them.
        RegisterPhysicsComponents(reg);
        world.layers().SetNames({"Default", "Goal"});
    }
    // Members are constructed in the order they are declared, so res and reg must stay above
    // loader, whose constructor takes both.
    Resources res;
    ComponentRegistry reg;
    SceneLoader loader;
};

TEST_F(SceneTest, SceneWithPhysicsComponentsLoadsAndPlays) {
    LoadResult r = loader.LoadScene(world, "hand_on_spring");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    Object* pointer = world.FindByName("Pointer");
    Object* hand = world.FindByName("Hand");
    Object* loot = world.FindByName("Loot");
    // Stops the test here if an object is missing, since everything below dereferences these
    // pointers.
    ASSERT_TRUE(pointer && hand && loot);
    auto* spring = hand->GetComponent<SpringJoint2D>();
    EXPECT_EQ(spring->connectedBody, pointer->GetComponent<Rigidbody2D>());
    EXPECT_EQ(pointer->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_TRUE(loot->GetComponent<PolygonCollider2D>()->isTrigger);
    EXPECT_EQ(loot->layer, 1);
    // Added before the first step, so the log is in place for every contact the hand makes.
    auto& log = hand->AddComponent<ContactLog>();

    // The pointer climbs 0.05 a step, from y 0.05 to y 2.0 at step 40. It is moved through its
    // transform, and the hand is expected to follow by its spring.
    for (int i = 1; i <= 40; ++i) {
        pointer->SetPosition(Vec2{0.f, 0.05f * i});
        Step(1);
    }
    // The pointer now rests, giving the spring time to bring the hand within 0.1 of y 2.
    Step(30);
    EXPECT_NEAR(hand->position2D().y, 2.f, 0.1f);
    // Exactly one enter means the hand did not leave the trigger and come back. The number of
    // stays depends on how many steps the overlap lasts, so only its presence is checked.
    EXPECT_EQ(log.Count("Enter:Loot"), 1);
    EXPECT_GT(log.Count("Stay:Loot"), 0);
}

TEST_F(SceneTest, BadPhysicsFieldsNameTheObjectAndField) {
    auto r = loader.Build(world, json::parse(R"({"objects": [
        {"name": "Hand", "components": [{"type": "Rigidbody2D", "bodyType": "Floaty"},
                                        {"type": "CircleCollider2D", "radius": "big"},
                                        {"type": "SpringJoint2D", "connectedBody": "Nobody"}]}]})"),
                          "scenes/bad.json");
    // Both bad fields are reported from a single build, in the order of the components, so loading
    // does not stop at the first.
    ASSERT_EQ(r.errors.size(), 2u);  // the reference is checked once the fields are fine
    EXPECT_NE(r.errors[0].find("object 'Hand' component 'Rigidbody2D' field 'bodyType'"),
              std::string::npos)
        << r.errors[0];
    EXPECT_NE(r.errors[1].find("component 'CircleCollider2D' field 'radius'"), std::string::npos)
        << r.errors[1];
    // The object's own name was valid, yet a failed build must not leave it in the world.
    EXPECT_EQ(world.FindByName("Hand"), nullptr);
    Step(1);                                       // nothing half-made is left in the physics world
    EXPECT_EQ(physics.box2d().GetBodyCount(), 1);  // the world-anchor body only
}

TEST_F(SceneTest, NumbersBeyondTheWorldLimitsAreLoadErrorsNamingTheField) {
    // Box2D asserts on non-finite values (in release builds too): nothing outside WorldLimits
    // may reach it from a file.
    struct Case {
        const char* what;
        const char* object;  ///< the object's keys after its name
        // Part of the expected message. Where only the field's name is given, the wording and
        // limits are left open.
        const char* mention;
    } cases[] = {
        {"a position far out", R"("position": [1e30, 0])", "field 'position': x 1e+30 is outside"},
        {"a position past the float range", R"("position": [0, 1e300])", "field 'position': y"},
        {"a depth far out", R"("position": [0, 0, -1e20])", "field 'position': z"},
        {"a rotation past the float range", R"("rotation": 1e39)", "field 'rotation': 1e+39"},
        {"a rotation of many turns", R"("rotation": 1e6)", "field 'rotation'"},
        {"a scale of zero", R"("scale": 0)", "field 'scale': x must not be zero"},
        {"a scale of zero on one axis", R"("scale": [1, 0])", "field 'scale': y must not be zero"},
        {"a huge scale", R"("scale": [1, -1e30])", "field 'scale': y -1e+30 is outside"},
        {"a box side past the limit",
         R"("components": [{"type": "BoxCollider2D", "size": [1, 2000]}])",
         "component 'BoxCollider2D' field 'size': y 2000 is outside (0, 1000]"},
        {"a negative box side", R"("components": [{"type": "BoxCollider2D", "size": [-1, 1]}])",
         "field 'size': x -1 is outside (0, 1000]"},
        {"a box side past the float range",
         R"("components": [{"type": "BoxCollider2D", "size": [1e39, 1]}])",
         "field 'size': 1e+39 is more than a number here can hold"},
        {"a zero radius", R"("components": [{"type": "CircleCollider2D", "radius": 0}])",
         "field 'radius': 0 is outside (0, 1000]"},
        {"a huge radius", R"("components": [{"type": "CircleCollider2D", "radius": 1e30}])",
         "field 'radius'"},
        {"a polygon point far out", R"("components": [{"type": "PolygonCollider2D",
            "points": [[0, 0], [1, 0], [0, 1e5]]}])",
         "field 'points': point 2 y 100000"},
        {"an offset far out",
         R"("components": [{"type": "CircleCollider2D", "offset": [-1e7, 0]}])",
         "field 'offset': x -1e+07 is outside [-10000, 10000]"},
        {"a negative drag", R"("components": [{"type": "Rigidbody2D", "linearDrag": -1}])",
         "field 'linearDrag'"},
        {"a zero mass", R"("components": [{"type": "Rigidbody2D", "mass": 0}])", "field 'mass'"},
        {"a spring distance far out",
         R"("components": [{"type": "Rigidbody2D"}, {"type": "SpringJoint2D", "distance": 1e9}])",
         "field 'distance'"},
        {"a whole number past the int range",
         R"("components": [{"type": "Rigidbody2D", "bodyType": 4294967296}])", "field 'bodyType'"},
    };
    for (const Case& c : cases) {
        // Splices the keys in after the name: `"scale": 0` becomes `{"objects": [{"name": "Thing",
        // "scale": 0}]}`.
        const std::string text =
            std::string(R"({"objects": [{"name": "Thing", )") + c.object + "}]}";
        // Even 1e300 parses, as JSON numbers are read as doubles, so the refusal has to come from
        // Build and not from the parser.
        LoadResult r = loader.Build(world, json::parse(text), "scenes/far.json");
        // Must be an ASSERT: the lines below call front(), which is undefined on an empty list.
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.errors.front().find("scenes/far.json: object 'Thing'"), std::string::npos)
            << c.what << ": " << r.errors.front();
        EXPECT_NE(r.errors.front().find(c.mention), std::string::npos)
            << c.what << ": " << r.errors.front();
        // A step gives physics the chance to take in anything left behind. The count of 1 is the
        // world-anchor body, and it also shows that the next case starts from an empty world.
        Step(1);
        EXPECT_EQ(physics.box2d().GetBodyCount(), 1) << c.what;
    }
    // The edges themselves load.
    LoadResult r = loader.Build(world, json::parse(R"({"objects": [{"name": "Edge",
        "position": [10000, -10000], "rotation": -36000, "scale": [-1000, 0.001],
        "components": [{"type": "BoxCollider2D", "size": [1000, 0.5]}]}]})"),
                                "scenes/edge.json");
    // Position, rotation (100 full turns backwards) and box side are accepted at their limits, and
    // a negative scale is allowed where zero is not.
    EXPECT_TRUE(r.ok()) << r.errors.front();
}

}  // namespace
}  // namespace physics_test
