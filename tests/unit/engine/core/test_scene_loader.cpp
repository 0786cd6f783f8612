// Scenes and prefabs from JSON: references, prefab overrides and malformed files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

enum class Mood { Calm = 0, Alert = 3 };
constexpr EnumName kMoodNames[] = {{"Calm", 0}, {"Alert", 3}};

class Guard : public Component {
    ZORVIK_COMPONENT(Guard)
public:
    float speed = 1.f;
    Mood mood = Mood::Calm;
    Color tint;
    std::vector<Vec2> route;
    std::vector<bool> checklist;
    Object* post = nullptr;
    void Reflect(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Enum("mood", mood, kMoodNames);
        v.Field("tint", tint);
        v.Field("route", route);
        v.Field("checklist", checklist);
        v.Ref("post", post);
    }
};

class Boss : public Component {
    ZORVIK_COMPONENT(Boss)
public:
    Guard* deputy = nullptr;
    std::vector<Guard*> team;
    void Reflect(FieldVisitor& v) override {
        v.Ref("deputy", deputy);
        v.RefList("team", team);
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : res(std::string(ZORVIK_SOURCE_DIR) + "/tests/unit/engine/core/data"), loader(res, reg) {
        reg.Register<Guard>();
        reg.Register<Boss>();
        world.layers().SetNames({"Default", "Scenery"});
    }
    LoadResult Load(const std::string& text) {
        auto doc = nlohmann::json::parse(text);
        return loader.Build(world, doc, "scenes/test.json");
    }
    World world;
    Resources res;
    ComponentRegistry reg;
    SceneLoader loader;
};

TEST_F(SceneLoaderTest, ReferencesAndPrefabOverrides) {
    LoadResult r = loader.LoadScene(world, "guards");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    Boss* boss = world.FindObjectOfType<Boss>();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->team.size(), 2u);
    ASSERT_NE(boss->deputy, nullptr);
    EXPECT_EQ(boss->deputy, boss->team[1]);
    // The prefab's defaults, with the instance's override on top.
    EXPECT_FLOAT_EQ(boss->team[0]->speed, 2.f);
    EXPECT_FLOAT_EQ(boss->team[1]->speed, 5.f);
    EXPECT_EQ(boss->team[1]->mood, Mood::Alert);
    EXPECT_EQ(boss->team[1]->gameObject().name(), "Guard B");
    EXPECT_EQ(boss->team[1]->gameObject().layer, 1);
    // An in-prefab reference binds to the instance's own child, not the other instance's.
    ASSERT_NE(boss->team[0]->post, nullptr);
    EXPECT_EQ(boss->team[0]->post->parent(), &boss->team[0]->gameObject());
    EXPECT_EQ(boss->team[1]->post->parent(), &boss->team[1]->gameObject());
    EXPECT_EQ(boss->team[1]->checklist.size(), 3u);
    EXPECT_EQ(boss->team[1]->tint, Color(1.f, 0.f, 0.f, 1.f));
    Object* b = world.FindById("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->position2D(), Vec2(3.f, 4.f));
}

struct BadCase {
    const char* label;
    const char* text;
    std::vector<const char*> mustMention;
};

TEST_F(SceneLoaderTest, MalformedScenesNameFileObjectAndField) {
    const BadCase cases[] = {
        {"missing objects", R"({"name": "x"})", {"scenes/test.json", "objects"}},
        {"missing type", R"({"objects": [{"name": "G", "components": [{"speed": 1}]}]})",
         {"scenes/test.json", "'G'", "components", "type"}},
        {"wrong type", R"({"objects": [{"name": "G", "components": [{"type": "Guard", "speed": "fast"}]}]})",
         {"'G'", "Guard", "'speed'", "number"}},
        {"bad vector", R"({"objects": [{"name": "G", "position": [1]}]})", {"'G'", "'position'"}},
        {"bad list element", R"({"objects": [{"name": "G", "components": [{"type": "Guard", "route": [[0, 0], [1]]}]}]})",
         {"'G'", "'route'", "list of [x, y]"}},
        {"bad checklist", R"({"objects": [{"name": "G", "components": [{"type": "Guard", "checklist": "yes"}]}]})",
         {"'G'", "'checklist'", "count"}},
        {"unknown component", R"({"objects": [{"name": "G", "components": [{"type": "Wizard"}]}]})",
         {"'G'", "Wizard"}},
        {"unknown field", R"({"objects": [{"name": "G", "components": [{"type": "Guard", "sped": 2}]}]})",
         {"'G'", "'sped'", "unknown"}},
        {"dangling reference", R"({"objects": [{"name": "G", "components": [{"type": "Guard", "post": "nowhere"}]}]})",
         {"'G'", "'post'", "nowhere"}},
        {"reference to wrong kind", R"({"objects": [{"name": "A", "id": "a"},
            {"name": "B", "components": [{"type": "Boss", "deputy": "a"}]}]})",
         {"'B'", "'deputy'", "Guard"}},
        {"bad enum", R"({"objects": [{"name": "G", "components": [{"type": "Guard", "mood": "Sleepy"}]}]})",
         {"'G'", "'mood'", "Calm"}},
        {"unknown layer", R"({"objects": [{"name": "G", "layer": "Lava"}]})", {"'G'", "'layer'", "Lava"}},
        {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})", {"'B'", "'id'", "x"}},
        {"missing prefab", R"({"objects": [{"prefab": "dragon", "name": "D"}]})", {"'D'", "prefab", "dragon"}},
        {"prefab children not a list", R"({"objects": [{"prefab": "guard", "name": "D", "children": 3}]})",
         {"'D'", "'children'", "list"}},
        {"override of absent component", R"({"objects": [{"prefab": "guard", "name": "D",
            "override": {"Boss": {"team": []}}}]})", {"'D'", "override", "Boss"}},
        {"override of a child component on an absent child", R"({"objects": [{"prefab": "guard",
            "name": "D", "override": {"Gate:Guard": {"speed": 1}}}]})", {"'D'", "Gate", "Guard"}},
        {"override of an absent child", R"({"objects": [{"prefab": "squad", "name": "D",
            "override": {"Lead/Hat": {"position": [0, 2]}}}]})", {"'D'", "override.Lead/Hat", "no child"}},
        {"override of a child's components as keys", R"({"objects": [{"prefab": "squad",
            "name": "D", "override": {"Lead": {"components": []}}}]})",
         {"'D'", "override.Lead.components", "Lead:Type"}},
        {"an unnamed instance is named by its prefab", R"({"objects": [{"name": "Room",
            "children": [{"prefab": "dragon"}]}]})", {"object 'Room/dragon'", "dragon"}},
        {"an unnamed plain object", R"({"objects": [{"components": [{"type": "Wizard"}]}]})",
         {"object 'Object'", "Wizard"}},
    };
    for (const BadCase& c : cases) {
        LoadResult r = Load(c.text);
        ASSERT_FALSE(r.ok()) << c.label;
        for (const char* m : c.mustMention)
            EXPECT_NE(r.errors.front().find(m), std::string::npos)
                << c.label << ": '" << r.errors.front() << "' lacks " << m;
        EXPECT_TRUE(world.objects().empty()) << c.label << ": a failed load left objects behind";
    }
}

TEST_F(SceneLoaderTest, AnOverrideMovesAChildByItsPathAndSetsItsComponentFields) {
    LoadResult r = Load(R"({"objects": [{"prefab": "squad", "name": "S", "position": [10, 0],
        "override": {"Lead": {"position": [0, 2], "rotation": 90},
                     "Lead/Badge": {"position": [1, 0], "active": false},
                     "Lead:Guard": {"speed": 7}}}]})");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    Object* lead = world.FindByName("Lead");
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->position2D(), Vec2(10.f, 2.f));
    EXPECT_FLOAT_EQ(lead->localRotation(), 90.f);
    EXPECT_FLOAT_EQ(lead->GetComponent<Guard>()->speed, 7.f);
    Object* badge = lead->Find("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->localPosition().xy(), Vec2(1.f, 0.f));
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(SceneLoaderTest, APrefabRootsOwnIdNamesEachInstancesRootFromInside) {
    LoadResult r = Load(R"({"objects": [{"prefab": "squad", "name": "S1"},
        {"prefab": "squad", "name": "S2", "id": "second"},
        {"name": "Boss", "components": [{"type": "Boss", "deputy": "second"}]}]})");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    for (const char* name : {"S1", "S2"}) {
        Object* root = world.FindByName(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetComponent<Guard>()->post, root) << name;
        EXPECT_EQ(root->Find("Lead")->GetComponent<Guard>()->post, root) << name;
    }
    // Outside, an instance is known by the id it was given, not by the prefab's.
    EXPECT_EQ(world.FindObjectOfType<Boss>()->deputy, world.FindByName("S2")->GetComponent<Guard>());
    EXPECT_EQ(world.FindById("self"), nullptr);
}

TEST_F(SceneLoaderTest, BrokenFileKeepsTheCurrentScene) {
    world.scenes().SetLoader(&loader);
    ASSERT_TRUE(world.scenes().LoadSceneNow("guards"));
    std::vector<std::string> failed;
    auto c = world.scenes().sceneLoadFailed.Connect(
        [&](const std::string&, const std::vector<std::string>& e) { failed = e; });
    EXPECT_FALSE(world.scenes().LoadSceneNow("broken"));
    ASSERT_FALSE(failed.empty());
    EXPECT_NE(failed.front().find("scenes/broken.json"), std::string::npos);
    EXPECT_NE(failed.front().find("broken JSON"), std::string::npos);
    EXPECT_EQ(world.scenes().activeScene(), "guards");
    EXPECT_NE(world.FindObjectOfType<Boss>(), nullptr);
    EXPECT_FALSE(world.scenes().LoadSceneNow("../outside"));
}

TEST_F(SceneLoaderTest, SceneFileLoadsAsANamedSceneDoes) {
    world.scenes().SetLoader(&loader);
    ASSERT_TRUE(world.scenes().LoadSceneNow("guards"));
    test_support::TempDir dir;
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(dir / file) << text;
        return (dir / file).string();
    };
    const std::string boss = R"({"objects": [{"name": "Boss", "components": [{"type": "Boss"}]}]})";
    struct Case {
        const char* what;
        std::string path;
        bool loads;
        const char* active;  ///< the active scene afterwards
    } cases[] = {
        {"a file with a name", write("a.json", R"({"name": "Vault", "objects": []})"), true,
         "Vault"},
        {"a file without one is named after the file", write("Cellar.json", boss), true,
         "Cellar"},
        {"an empty name counts as none", write("b.json", R"({"name": "", "objects": []})"), true,
         "b"},
        {"broken JSON keeps the current scene", write("broken.json", "{\"objects\": ["), false,
         "b"},
        {"a faulty object keeps the current scene",
         write("bad.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})"), false, "b"},
        {"a missing file keeps the current scene", (dir / "missing.json").string(), false, "b"},
    };
    for (const Case& k : cases) {
        std::vector<std::string> told, failed;
        auto loaded =
            world.scenes().sceneLoaded.Connect([&](const std::string& n) { told.push_back(n); });
        auto refused = world.scenes().sceneLoadFailed.Connect(
            [&](const std::string& n, const std::vector<std::string>&) { failed.push_back(n); });
        EXPECT_EQ(world.scenes().LoadSceneFile(k.path), k.loads) << k.what;
        EXPECT_EQ(world.scenes().activeScene(), k.active) << k.what;
        EXPECT_EQ(told.size(), k.loads ? 1u : 0u) << k.what;
        if (k.loads) {
            EXPECT_EQ(told.front(), k.active) << k.what;
        } else {
            EXPECT_EQ(failed.size(), 1u) << k.what;
            ASSERT_FALSE(world.scenes().lastErrors().empty()) << k.what;
            // The message names the file as it was given.
            EXPECT_NE(world.scenes().lastErrors().front().find(k.path), std::string::npos)
                << k.what << ": " << world.scenes().lastErrors().front();
        }
    }
    // The file's objects replaced the named scene's: the Boss of "guards" went with it.
    EXPECT_EQ(world.FindByName("Guard A"), nullptr);
}

TEST(SceneLookup, ScenesAreFoundByNameAtAnyDepthAndANameTwoFilesShareIsRefused) {
    test_support::TempDir dir;
    auto write = [&](const std::string& rel) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << R"({"objects": [{"name": "In )" << rel << R"("}]})";
    };
    write("scenes/Top.json");
    write("scenes/levels/normal/Deep.json");
    write("scenes/levels/normal/Twice.json");
    write("scenes/menus/Twice.json");
    write("scenes/menus/notes.txt");
    Resources res(dir.str());
    ComponentRegistry reg;
    SceneLoader loader(res, reg);
    World world;
    world.scenes().SetLoader(&loader);
    struct Case {
        const char* name;
        const char* file;  ///< "" when refused
        const char* says;  ///< in the error when refused
    } cases[] = {
        {"Top", "scenes/Top.json", ""},
        {"Deep", "scenes/levels/normal/Deep.json", ""},
        {"Twice", "", "scenes/levels/normal/Twice.json, scenes/menus/Twice.json"},
        {"Nowhere", "", "no file Nowhere.json below scenes/"},
        {"levels/normal/Deep", "", "no file"},  // a name, not a path
        {"notes", "", "no file"},
    };
    for (const Case& k : cases) {
        std::string error;
        EXPECT_EQ(res.ScenePath(k.name, error), k.file) << k.name;
        EXPECT_EQ(world.scenes().LoadSceneNow(k.name), *k.file != 0) << k.name;
        if (*k.file) {
            EXPECT_EQ(world.scenes().activeScene(), k.name);
            EXPECT_NE(world.FindByName(std::string("In ") + k.file), nullptr) << k.name;
        } else {
            ASSERT_FALSE(world.scenes().lastErrors().empty()) << k.name;
            EXPECT_NE(world.scenes().lastErrors().front().find(k.says), std::string::npos)
                << k.name << ": " << world.scenes().lastErrors().front();
        }
    }
    EXPECT_TRUE(world.scenes().SceneExists("Twice"));  // it exists; loading it says why not
    EXPECT_FALSE(world.scenes().SceneExists("Nowhere"));
    // A scene written after the first look-up is found too.
    write("scenes/levels/hard/Later.json");
    EXPECT_TRUE(world.scenes().LoadSceneNow("Later"));
    EXPECT_EQ(res.SceneFiles().at("Twice").size(), 2u);
}

TEST_F(SceneLoaderTest, InstantiatePrefabAtRunTime) {
    std::vector<std::string> errors;
    Object* g = loader.Instantiate(world, "prefabs/guard.json", nullptr, errors);
    ASSERT_NE(g, nullptr) << errors.front();
    Guard* guard = g->GetComponent<Guard>();
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->awoken());
    EXPECT_EQ(guard->post, g->Find("Post"));
    EXPECT_EQ(loader.Instantiate(world, "Nope", nullptr, errors), nullptr);
    EXPECT_NE(errors.front().find("resources/Nope.json"), std::string::npos);
}

}  // namespace
