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

TEST_F(SettingsTest, LayersAndMatrixAreRead) {
    std::string error;
    ASSERT_TRUE(LoadPhysicsSettings(world, json::parse(R"({
        "layers": ["Default", "Scenery", "Hand", "Goal"],
        "collide": {"Hand": ["Scenery", "Goal"], "Goal": ["Hand", "Goal"]}})"),
                                    error))
        << error;
    const LayerTable& t = world.layers();
    EXPECT_EQ(t.IndexOf("Goal"), 3);
    EXPECT_TRUE(t.Collides(2, 1));
    EXPECT_TRUE(t.Collides(3, 2));
    EXPECT_TRUE(t.Collides(3, 3));
    EXPECT_FALSE(t.Collides(2, 2));  // the hand's list leaves itself out
    EXPECT_FALSE(t.Collides(0, 2));
    EXPECT_FALSE(t.Collides(3, 1));  // Goal lists only Hand and Goal
    EXPECT_TRUE(t.Collides(0, 1));   // unlisted layers collide with every unlisted one
    EXPECT_TRUE(t.Collides(1, 1));
}

TEST_F(SettingsTest, BadSettingsAreRefusedAndLeaveTheTableAlone) {
    world.layers().SetNames({"Default", "Kept"});
    world.layers().SetCollides(0, 1, false);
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
        std::string error;
        EXPECT_FALSE(LoadPhysicsSettings(world, json::parse(text), error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
    json tooMany = {{"layers", json::array()}};
    for (int i = 0; i < 33; ++i)
        tooMany["layers"].push_back(std::string(1, 'L').append(std::to_string(i)));
    std::string error;
    EXPECT_FALSE(LoadPhysicsSettings(world, tooMany, error));
    EXPECT_NE(error.find("at most 32 layers"), std::string::npos);
    EXPECT_EQ(world.layers().IndexOf("Kept"), 1);
    EXPECT_FALSE(world.layers().Collides(0, 1));
}

class SceneTest : public PhysicsTest {
  protected:
    SceneTest()
        : res(std::string(ZORVIK_SOURCE_DIR) + "/tests/unit/engine/physics/data"),
          loader(res, reg) {
        RegisterPhysicsComponents(reg);
        world.layers().SetNames({"Default", "Goal"});
    }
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
    ASSERT_TRUE(pointer && hand && loot);
    auto* spring = hand->GetComponent<SpringJoint2D>();
    EXPECT_EQ(spring->connectedBody, pointer->GetComponent<Rigidbody2D>());
    EXPECT_EQ(pointer->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_TRUE(loot->GetComponent<PolygonCollider2D>()->isTrigger);
    EXPECT_EQ(loot->layer, 1);
    auto& log = hand->AddComponent<ContactLog>();

    for (int i = 1; i <= 40; ++i) {
        pointer->SetPosition(Vec2{0.f, 0.05f * i});
        Step(1);
    }
    Step(30);
    EXPECT_NEAR(hand->position2D().y, 2.f, 0.1f);
    EXPECT_EQ(log.Count("Enter:Loot"), 1);
    EXPECT_GT(log.Count("Stay:Loot"), 0);
}

TEST_F(SceneTest, BadPhysicsFieldsNameTheObjectAndField) {
    auto r = loader.Build(world, json::parse(R"({"objects": [
        {"name": "Hand", "components": [{"type": "Rigidbody2D", "bodyType": "Floaty"},
                                        {"type": "CircleCollider2D", "radius": "big"},
                                        {"type": "SpringJoint2D", "connectedBody": "Nobody"}]}]})"),
                          "scenes/bad.json");
    ASSERT_EQ(r.errors.size(), 2u);  // the reference is checked once the fields are fine
    EXPECT_NE(r.errors[0].find("object 'Hand' component 'Rigidbody2D' field 'bodyType'"),
              std::string::npos)
        << r.errors[0];
    EXPECT_NE(r.errors[1].find("component 'CircleCollider2D' field 'radius'"), std::string::npos)
        << r.errors[1];
    EXPECT_EQ(world.FindByName("Hand"), nullptr);
    Step(1);                                       // nothing half-made is left in the physics world
    EXPECT_EQ(physics.box2d().GetBodyCount(), 1);  // the world-anchor body only
}

}  // namespace
}  // namespace physics_test
