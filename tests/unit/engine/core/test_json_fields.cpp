// Writing a component's fields through its declarations gives back what a scene file holds:
// enums by name, colours as hex, references as ids (or paths when the target has no id).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

using namespace engine;
using nlohmann::json;

namespace {

// Loads a component from scene JSON, writes its fields out again and expects the same JSON back.
// Sentry's Reflect serves both directions: the loader fills the members through it and FieldsOf
// reads them, so the names there must match the keys in the scene. References are pointers in
// memory but text in JSON, which is why the scene also holds objects for them to name.
enum class Watch { Idle = 0, Sweep = 2 };
// The numbers have a gap, so a name has to be found by its number, not by its position: Sweep is
// the second entry but stands for 2.
constexpr EnumName kWatchNames[] = {{"Idle", 0}, {"Sweep", 2}};

class Sentry : public Component {
    ZORVIK_COMPONENT(Sentry)
  public:
    bool awake = false;
    int post = 0;
    float range = 1.f;
    std::string call;
    Vec2 at;
    Color tint;
    Watch watch = Watch::Idle;
    std::vector<Vec2> route;
    std::vector<std::string> layers;
    Object* partner = nullptr;
    // A null entry keeps its place in the list; the test's third one has to come back as null.
    std::vector<Object*> relief;
    void Reflect(FieldVisitor& v) override {
        v.Field("awake", awake);
        v.Field("post", post);
        v.Field("range", range);
        v.Field("call", call);
        v.Field("at", at);
        v.Field("tint", tint);
        v.Enum("watch", watch, kWatchNames);
        v.Field("route", route);
        v.Field("layers", layers);
        v.Ref("partner", partner);
        v.RefList("relief", relief);
    }
};

}  // namespace

TEST(JsonFields, FieldsOfWritesWhatTheSceneFileHeld) {
    // The fractions, such as 2.5, are ones a float holds exactly, so going from JSON's double to
    // float and back cannot change them.
    const json fields = json::parse(R"({"awake": true, "post": 3, "range": 2.5, "call": "halt",
        "at": [1.5, -2.0], "tint": "#FF8000CC", "watch": "Sweep", "route": [[0.0, 1.0], [2.0, 3.0]],
        "layers": ["Default", "Scenery"], "partner": "p", "relief": ["p", "Yard/Gate", null]})");
    json sentry = fields;
    // Added to a copy, because the type selects the component and is not among the fields FieldsOf
    // returns.
    sentry["type"] = "Sentry";
    // Sentry comes before the objects it refers to, so its references can only be resolved once
    // those exist. Partner is written back by its id, "p"; Gate has none, so its path "Yard/Gate"
    // is used.
    const json doc = {{"objects",
                       {{{"name", "Sentry"}, {"components", {sentry}}},
                        {{"id", "p"}, {"name", "Partner"}},
                        {{"name", "Yard"}, {"children", {{{"name", "Gate"}}}}}}}};
    ComponentRegistry registry;
    registry.Register<Sentry>();
    Resources resources(".");
    SceneLoader loader(resources, registry);
    World world;
    LoadResult r = loader.Build(world, doc, "scenes/s.json", /*activate=*/false);
    ASSERT_TRUE(r.ok()) << r.errors.front();
    Sentry* s = world.FindObjectOfType<Sentry>(true);
    ASSERT_NE(s, nullptr);
    // Whole documents are compared, so an extra or absent key fails as well as a wrong value.
    EXPECT_EQ(FieldsOf(*s), fields);

    // An enum value without a name is written as its number.
    s->watch = static_cast<Watch>(7);
    EXPECT_EQ(FieldsOf(*s)["watch"], 7);
}
