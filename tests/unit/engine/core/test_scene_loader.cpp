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

// The values are not consecutive, so a loader that took a name's place in the table for its value
// would get Alert wrong: place 1, value 3.
enum class Mood { Calm = 0, Alert = 3 };
constexpr EnumName kMoodNames[] = {{"Calm", 0}, {"Alert", 3}};

// Has fields of several kinds, among them a number, an enum, a colour, lists and an object
// reference, so that the reading and the error for each can be tested on one type.
class Guard : public Component {
    ZORVIK_COMPONENT(Guard)
  public:
    float speed = 1.f;
    Mood mood = Mood::Calm;
    Color tint;
    std::vector<Vec2> route;
    std::vector<bool> checklist;
    Object* post = nullptr;
    // The names given here are the keys used in the JSON and the names quoted in error messages. A
    // key in the file that matches none of them is reported as unknown.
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
    // The file names an object by its id, while the field holds that object's Guard. An id whose
    // object has no Guard is an error, not a null pointer.
    Guard* deputy = nullptr;
    std::vector<Guard*> team;
    void Reflect(FieldVisitor& v) override {
        v.Ref("deputy", deputy);
        v.RefList("team", team);
    }
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, not in the order of this list. The loader
    // takes both res and reg, so it has to stay declared after them.
    SceneLoaderTest()
        : res(std::string(ZORVIK_SOURCE_DIR) + "/tests/unit/engine/core/data"), loader(res, reg) {
        reg.Register<Guard>();
        reg.Register<Boss>();
        // Layers are written by name in a scene. With just these two known, a name such as "Lava"
        // must be refused.
        world.layers().SetNames({"Default", "Scenery"});
    }
    // Builds from text without a file: the path is only the name that errors quote. The text must
    // be valid JSON, as parse throws otherwise, so the cases here are well-formed documents with
    // wrong content.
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
    // Compares addresses: the deputy must be the very component in the list, so both references
    // were bound to the same loaded instance.
    EXPECT_EQ(boss->deputy, boss->team[1]);
    // The prefab's defaults, with the instance's override on top.
    EXPECT_FLOAT_EQ(boss->team[0]->speed, 2.f);
    EXPECT_FLOAT_EQ(boss->team[1]->speed, 5.f);
    EXPECT_EQ(boss->team[1]->mood, Mood::Alert);
    EXPECT_EQ(boss->team[1]->gameObject().name(), "Guard B");
    EXPECT_EQ(boss->team[1]->gameObject().layer, 1);
    // An in-prefab reference binds to the instance's own child, not the other instance's.
    ASSERT_NE(boss->team[0]->post, nullptr);
    // Both instances come from one prefab and so carry the same inner id. Comparing the post's
    // parent with the instance shows that the id was resolved within that instance.
    EXPECT_EQ(boss->team[0]->post->parent(), &boss->team[0]->gameObject());
    EXPECT_EQ(boss->team[1]->post->parent(), &boss->team[1]->gameObject());
    EXPECT_EQ(boss->team[1]->checklist.size(), 3u);
    EXPECT_EQ(boss->team[1]->tint, Color(1.f, 0.f, 0.f, 1.f));
    Object* b = world.FindById("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->position2D(), Vec2(3.f, 4.f));
}

// One faulty document and the pieces of text its message has to contain. The pieces are matched
// separately, so the wording between them can change.
struct BadCase {
    const char* label;
    const char* text;
    std::vector<const char*> mustMention;
};

TEST_F(SceneLoaderTest, MalformedScenesNameFileObjectAndField) {
    const BadCase cases[] = {
        {"missing objects", R"({"name": "x"})", {"scenes/test.json", "objects"}},
        {"missing type",
         R"({"objects": [{"name": "G", "components": [{"speed": 1}]}]})",
         {"scenes/test.json", "'G'", "components", "type"}},
        {"wrong type",
         R"({"objects": [{"name": "G", "components": [{"type": "Guard", "speed": "fast"}]}]})",
         {"'G'", "Guard", "'speed'", "number"}},
        {"bad vector", R"({"objects": [{"name": "G", "position": [1]}]})", {"'G'", "'position'"}},
        {"bad list element",
         R"({"objects": [{"name": "G", "components": [{"type": "Guard", "route": [[0, 0], [1]]}]}]})",
         {"'G'", "'route'", "list of [x, y]"}},
        {"bad checklist",
         R"({"objects": [{"name": "G", "components": [{"type": "Guard", "checklist": "yes"}]}]})",
         {"'G'", "'checklist'", "count"}},
        {"unknown component",
         R"({"objects": [{"name": "G", "components": [{"type": "Wizard"}]}]})",
         {"'G'", "Wizard"}},
        {"unknown field",
         R"({"objects": [{"name": "G", "components": [{"type": "Guard", "sped": 2}]}]})",
         {"'G'", "'sped'", "unknown"}},
        {"dangling reference",
         R"({"objects": [{"name": "G", "components": [{"type": "Guard", "post": "nowhere"}]}]})",
         {"'G'", "'post'", "nowhere"}},
        {"reference to wrong kind",
         R"({"objects": [{"name": "A", "id": "a"},
            {"name": "B", "components": [{"type": "Boss", "deputy": "a"}]}]})",
         {"'B'", "'deputy'", "Guard"}},
        {"bad enum",
         R"({"objects": [{"name": "G", "components": [{"type": "Guard", "mood": "Sleepy"}]}]})",
         {"'G'", "'mood'", "Calm"}},
        {"unknown layer",
         R"({"objects": [{"name": "G", "layer": "Lava"}]})",
         {"'G'", "'layer'", "Lava"}},
        {"duplicate id",
         R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         {"'B'", "'id'", "x"}},
        {"missing prefab",
         R"({"objects": [{"prefab": "dragon", "name": "D"}]})",
         {"'D'", "prefab", "dragon"}},
        {"prefab children not a list",
         R"({"objects": [{"prefab": "guard", "name": "D", "children": 3}]})",
         {"'D'", "'children'", "list"}},
        {"override of absent component",
         R"({"objects": [{"prefab": "guard", "name": "D",
            "override": {"Boss": {"team": []}}}]})",
         {"'D'", "override", "Boss"}},
        {"override of a child component on an absent child",
         R"({"objects": [{"prefab": "guard",
            "name": "D", "override": {"Gate:Guard": {"speed": 1}}}]})",
         {"'D'", "Gate", "Guard"}},
        {"override of an absent child",
         R"({"objects": [{"prefab": "squad", "name": "D",
            "override": {"Lead/Hat": {"position": [0, 2]}}}]})",
         {"'D'", "override.Lead/Hat", "no child"}},
        {"override of a child's components as keys",
         R"({"objects": [{"prefab": "squad",
            "name": "D", "override": {"Lead": {"components": []}}}]})",
         {"'D'", "override.Lead.components", "Lead:Type"}},
        {"an unnamed instance is named by its prefab",
         R"({"objects": [{"name": "Room",
            "children": [{"prefab": "dragon"}]}]})",
         {"object 'Room/dragon'", "dragon"}},
        {"an unnamed plain object",
         R"({"objects": [{"components": [{"type": "Wizard"}]}]})",
         {"object 'Object'", "Wizard"}},
    };
    // The cases share one world, so a failed build has to leave it empty; objects left over would
    // also disturb the cases that follow.
    for (const BadCase& c : cases) {
        // Only the first message is searched, so the cause itself must come first and name its
        // object and field, without being buried under errors that follow from it.
        LoadResult r = Load(c.text);
        ASSERT_FALSE(r.ok()) << c.label;
        for (const char* m : c.mustMention)
            EXPECT_NE(r.errors.front().find(m), std::string::npos)
                << c.label << ": '" << r.errors.front() << "' lacks " << m;
        EXPECT_TRUE(world.objects().empty()) << c.label << ": a failed load left objects behind";
    }
}

TEST_F(SceneLoaderTest, AnOverrideMovesAChildByItsPathAndSetsItsComponentFields) {
    // Three forms of override key appear here: a child's name, a path with a slash to a deeper
    // child, and a name with a colon for a component on that child.
    LoadResult r = Load(R"({"objects": [{"prefab": "squad", "name": "S", "position": [10, 0],
        "override": {"Lead": {"position": [0, 2], "rotation": 90},
                     "Lead/Badge": {"position": [1, 0], "active": false},
                     "Lead:Guard": {"speed": 7}}}]})");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    Object* lead = world.FindByName("Lead");
    ASSERT_NE(lead, nullptr);
    // The override sets a local position, while position2D gives the place in the world: the
    // instance at (10, 0) plus the child's (0, 2) makes (10, 2).
    EXPECT_EQ(lead->position2D(), Vec2(10.f, 2.f));
    EXPECT_FLOAT_EQ(lead->localRotation(), 90.f);
    EXPECT_FLOAT_EQ(lead->GetComponent<Guard>()->speed, 7.f);
    Object* badge = lead->Find("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->localPosition().xy(), Vec2(1.f, 0.f));
    EXPECT_FALSE(badge->activeSelf());
}

// Two instances of a prefab whose root has an id of its own. Inside an instance that id means its
// own root, so the two must not clash as duplicate ids.
TEST_F(SceneLoaderTest, APrefabRootsOwnIdNamesEachInstancesRootFromInside) {
    LoadResult r = Load(R"({"objects": [{"prefab": "squad", "name": "S1"},
        {"prefab": "squad", "name": "S2", "id": "second"},
        {"name": "Boss", "components": [{"type": "Boss", "deputy": "second"}]}]})");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    for (const char* name : {"S1", "S2"}) {
        Object* root = world.FindByName(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetComponent<Guard>()->post, root) << name;
        // The child's reference goes up to the root of its own instance, so the prefab's ids are
        // known to all its levels and not just to the root.
        EXPECT_EQ(root->Find("Lead")->GetComponent<Guard>()->post, root) << name;
    }
    // Outside, an instance is known by the id it was given, not by the prefab's.
    EXPECT_EQ(world.FindObjectOfType<Boss>()->deputy,
              world.FindByName("S2")->GetComponent<Guard>());
    // The prefab's inner id is not entered in the world, where it would be ambiguous with two
    // instances present.
    EXPECT_EQ(world.FindById("self"), nullptr);
}

TEST_F(SceneLoaderTest, BrokenFileKeepsTheCurrentScene) {
    world.scenes().SetLoader(&loader);
    ASSERT_TRUE(world.scenes().LoadSceneNow("guards"));
    std::vector<std::string> failed;
    // Connected after the first load and kept in a variable, so it is live when the broken file is
    // tried and catches that failure's messages.
    auto c = world.scenes().sceneLoadFailed.Connect(
        [&](const std::string&, const std::vector<std::string>& e) { failed = e; });
    EXPECT_FALSE(world.scenes().LoadSceneNow("broken"));
    ASSERT_FALSE(failed.empty());
    EXPECT_NE(failed.front().find("scenes/broken.json"), std::string::npos);
    EXPECT_NE(failed.front().find("broken JSON"), std::string::npos);
    // The old scene must still be both named as active and present with its objects, so a file has
    // to be read and checked before anything is torn down.
    EXPECT_EQ(world.scenes().activeScene(), "guards");
    EXPECT_NE(world.FindObjectOfType<Boss>(), nullptr);
    // A name that steps out of the scenes folder is refused like an unknown one.
    EXPECT_FALSE(world.scenes().LoadSceneNow("../outside"));
}

TEST_F(SceneLoaderTest, SceneFileLoadsAsANamedSceneDoes) {
    world.scenes().SetLoader(&loader);
    ASSERT_TRUE(world.scenes().LoadSceneNow("guards"));
    test_support::TempDir dir;
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. That lets the table below create its files while it is being
    // filled in.
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(dir / file) << text;
        return (dir / file).string();
    };
    const std::string boss = R"({"objects": [{"name": "Boss", "components": [{"type": "Boss"}]}]})";
    struct Case {
        const char* what;
        std::string path;
        bool loads;
        // The cases depend on their order: a refused file must leave the scene of the last good
        // case, "b", in place.
        const char* active;  ///< the active scene afterwards
    } cases[] = {
        {"a file with a name", write("a.json", R"({"name": "Vault", "objects": []})"), true,
         "Vault"},
        {"a file without one is named after the file", write("Cellar.json", boss), true, "Cellar"},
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
        // Connected anew for a case and dropped at the end of the loop body, so the counts belong
        // to this case alone.
        auto loaded =
            world.scenes().sceneLoaded.Connect([&](const std::string& n) { told.push_back(n); });
        auto refused = world.scenes().sceneLoadFailed.Connect(
            [&](const std::string& n, const std::vector<std::string>&) { failed.push_back(n); });
        EXPECT_EQ(world.scenes().LoadSceneFile(k.path), k.loads) << k.what;
        EXPECT_EQ(world.scenes().activeScene(), k.active) << k.what;
        // A load tells its listeners exactly once, under the scene's final name, and a refused one
        // does not report itself as loaded.
        EXPECT_EQ(told.size(), k.loads ? 1u : 0u) << k.what;
        if (k.loads) {
            EXPECT_EQ(told.front(), k.active) << k.what;
        } else {
            // The other half of the rule: a refusal gives one failure signal however many faults
            // the file has, and the details stay in lastErrors.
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
    // Writes a scene with one object named after its own file, such as "In scenes/Top.json".
    // Finding that object later proves which file was really loaded.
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
    // A scene's name is its file name without folder or extension. When two files share it, the
    // error must list both paths, so the reader can see what to rename.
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
        // An empty path means refused, with the reason in error. Comparing it with the case's file
        // covers both outcomes in one check.
        EXPECT_EQ(res.ScenePath(k.name, error), k.file) << k.name;
        // The first character of the file text is zero only for the empty string, so this expects
        // a load exactly where a path was given.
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
    // Earlier look-ups have already gone through the folder, so a list of files remembered from
    // then must not hide a new one.
    EXPECT_TRUE(world.scenes().LoadSceneNow("Later"));
    // The value under a name is the list of files that carry it, which is how a shared name can be
    // noticed at all.
    EXPECT_EQ(res.SceneFiles().at("Twice").size(), 2u);
}

TEST_F(SceneLoaderTest, InstantiatePrefabAtRunTime) {
    std::vector<std::string> errors;
    // The null parent puts the new object at the top of the world. This call takes a path with its
    // extension, while the bare "Nope" further down is looked for as resources/Nope.json.
    Object* g = loader.Instantiate(world, "prefabs/guard.json", nullptr, errors);
    ASSERT_NE(g, nullptr) << errors.front();
    Guard* guard = g->GetComponent<Guard>();
    ASSERT_NE(guard, nullptr);
    // An object made at run time is awake when Instantiate returns, with no tick needed, and its
    // inner reference is already bound.
    EXPECT_TRUE(guard->awoken());
    EXPECT_EQ(guard->post, g->Find("Post"));
    EXPECT_EQ(loader.Instantiate(world, "Nope", nullptr, errors), nullptr);
    EXPECT_NE(errors.front().find("resources/Nope.json"), std::string::npos);
}

}  // namespace

namespace {

// Goes through the places where a value of the wrong JSON type can stand, such as names, types,
// lists and override paths. The long layer list also checks that a message shortens the value it
// quotes with "...".
TEST_F(SceneLoaderTest, AWrongTypeAnywhereIsTheLoadersOwnError) {
    // nlohmann's value(key, default) throws on a wrong type; none of these may get past the
    // loader as an exception.
    const BadCase cases[] = {
        {"object name a number", R"({"objects": [{"name": 5}]})", {"'name'", "text"}},
        {"object name a list", R"({"objects": [{"name": [1], "tag": "x"}]})", {"'name'", "text"}},
        {"object not an object", R"({"objects": [5]})", {"expected an object"}},
        {"component type a number",
         R"({"objects": [{"name": "G", "components": [{"type": 4}]}]})",
         {"'G'", "type"}},
        {"components not a list",
         R"({"objects": [{"name": "G", "components": "Guard"}]})",
         {"'G'", "'components'", "list"}},
        {"children holding a number",
         R"({"objects": [{"name": "G", "children": [7]}]})",
         {"under 'G'", "object"}},
        {"prefab name a number",
         R"({"objects": [{"prefab": 5, "name": "D"}]})",
         {"'D'", "'prefab'", "name"}},
        {"prefab instance named by a number",
         R"({"objects": [{"prefab": "guard", "name": 7}]})",
         {"'name'", "text"}},
        {"override path through a child named by a number",
         R"({"objects": [{"prefab": "guard",
            "name": "D", "override": {"5:Guard": {"speed": 1}}}]})",
         {"'D'", "override"}},
        {"layer a huge list",
         R"({"objects": [{"name": "G", "layer": [1,2,3,4,5,6,7,8,9,10,11,12,
            13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30]}]})",
         {"'layer'", "..."}},
        {"a float field a text",
         R"({"objects": [{"name": "G", "components": [{"type": "Guard",
            "speed": {"x": 1}}]}]})",
         {"'speed'", "number"}},
    };
    for (const BadCase& c : cases) {
        LoadResult r;
        ASSERT_NO_THROW(r = Load(c.text)) << c.label;
        ASSERT_FALSE(r.ok()) << c.label;
        // The messages are joined, because here the expected words may stand in any of them and
        // not just in the first.
        std::string all;
        for (auto& e : r.errors) all += e + "\n";
        for (const char* m : c.mustMention)
            EXPECT_NE(all.find(m), std::string::npos) << c.label << ": '" << all << "' lacks " << m;
        // With the strict handler dump throws on invalid UTF-8, so a message cut in the middle of
        // a character while being shortened would fail here.
        EXPECT_NO_THROW((void)nlohmann::json(r.errors).dump(
            -1, ' ', false, nlohmann::json::error_handler_t::strict))
            << c.label << ": the errors go into JSON lines as they are";
        EXPECT_TRUE(world.objects().empty()) << c.label;
    }
}

TEST_F(SceneLoaderTest, WrongTypesInsidePrefabFilesAreErrorsToo) {
    test_support::TempDir dir;
    std::filesystem::create_directories(dir / "prefabs");
    // Wrong at three places at once: the root's name, a component's type and a child's name. An
    // override searching this prefab for a child has to get past names that are not text.
    std::ofstream(dir / "prefabs/odd.json")
        << R"({"name": 3, "components": [{"type": 4}], "children": [{"name": []}]})";
    std::ofstream(dir / "prefabs/outer.json") << R"({"prefab": "odd", "name": {"n": 1}})";
    std::ofstream(dir / "prefabs/list.json") << R"({"name": "L", "children": 5})";
    // Adds a child to a prefab whose own children value is the number 5, so joining the two lists
    // has to check the type first.
    std::ofstream(dir / "prefabs/wraps_list.json") << R"({"prefab": "list", "children": [{}]})";
    // A prefab that contains itself would be expanded without end, so the loader has to notice the
    // repetition. This one does it through a child, and the next two through each other.
    std::ofstream(dir / "prefabs/self.json")
        << R"({"name": "S", "children": [{"prefab": "self"}]})";
    std::ofstream(dir / "prefabs/ping.json") << R"({"prefab": "pong"})";
    std::ofstream(dir / "prefabs/pong.json") << R"({"prefab": "ping"})";
    // A root of its own, so these prefabs are found in the temporary folder and not among the test
    // data. The component registry is still the fixture's.
    Resources own(dir.str());
    SceneLoader l(own, reg);
    const BadCase cases[] = {
        {"override through children named by lists",
         R"({"objects": [{"prefab": "odd", "override": {"x:Guard": {}}}]})",
         {"override.x:Guard"}},
        {"a prefab of a prefab named by an object",
         R"({"objects": [{"prefab": "outer"}]})",
         {"'name'", "text"}},
        {"a prefab's children not a list",
         R"({"objects": [{"prefab": "list", "children": [{"name": "c"}]}]})",
         {"'children'", "list"}},
        {"a prefab of that prefab adding children",
         R"({"objects": [{"prefab": "wraps_list"}]})",
         {"prefabs/wraps_list.json", "'children'", "list"}},
        {"a prefab holding itself",
         R"({"objects": [{"prefab": "self"}]})",
         {"prefab 'self' contains itself"}},
        {"two prefabs made of each other",
         R"({"objects": [{"prefab": "ping"}]})",
         {"prefab 'ping' contains itself"}},
    };
    for (const BadCase& c : cases) {
        LoadResult r;
        ASSERT_NO_THROW(r = l.Build(world, nlohmann::json::parse(c.text), "scenes/p.json"))
            << c.label;
        ASSERT_FALSE(r.ok()) << c.label;
        std::string all;
        for (auto& e : r.errors) all += e + "\n";
        for (const char* m : c.mustMention)
            EXPECT_NE(all.find(m), std::string::npos) << c.label << ": '" << all << "' lacks " << m;
        EXPECT_TRUE(world.objects().empty()) << c.label;
    }
}

/// A scene whose one object has `depth` levels of children (built without copies: the
/// document is moved in, level by level).
nlohmann::json DeepScene(int depth, const char* prefab = nullptr) {
    // The leaf is level 1 and the loop adds depth - 1 parents around it: a depth of 3 gives n, n,
    // leaf.
    nlohmann::json inner = {{"name", "leaf"}};
    if (prefab) inner["prefab"] = prefab;
    for (int i = 1; i < depth; ++i) {
        nlohmann::json o = nlohmann::json::object();
        if (prefab) o["prefab"] = prefab;
        o["name"] = "n";
        o["children"] = nlohmann::json::array();
        // Copying here would repeat the whole tree below at each level, which at 100,000 levels
        // grows with the square of the depth.
        o["children"].push_back(std::move(inner));
        inner = std::move(o);
    }
    nlohmann::json doc = {{"objects", nlohmann::json::array()}};
    // Added by push_back and not written into the initializer list above, because the elements of
    // such a list would be copied.
    doc["objects"].push_back(std::move(inner));
    return doc;
}

// The limit is met from both sides. In the prefab cases the guard's own child is one more level
// below the last instance, so kMaxObjectDepth - 1 instances just fit and kMaxObjectDepth instances
// are one level too many.
TEST_F(SceneLoaderTest, NestingIsCappedWithAClearError) {
    struct Case {
        const char* what;
        int depth;
        const char* prefab;
        bool loads;
    } cases[] = {
        {"the deepest allowed", kMaxObjectDepth, nullptr, true},
        {"one level deeper", kMaxObjectDepth + 1, nullptr, false},
        {"5,000 levels", 5'000, nullptr, false},
        {"100,000 levels", 100'000, nullptr, false},
        // Each level a prefab instance with a child of its own, which counts as a level.
        {"prefab instances all the way", kMaxObjectDepth - 1, "guard", true},
        {"the last prefab's own child one too deep", kMaxObjectDepth, "guard", false},
    };
    for (const Case& c : cases) {
        const nlohmann::json doc = DeepScene(c.depth, c.prefab);
        LoadResult r = loader.Build(world, doc, "scenes/deep.json");
        // A mismatch can happen with a successful result too, and then the error list has no front
        // to print, hence the check inside the message.
        EXPECT_EQ(r.ok(), c.loads) << c.what << ": " << (r.ok() ? "" : r.errors.front());
        if (!c.loads) {
            ASSERT_EQ(r.errors.size(), 1u) << c.what << ": one error, not one per level";
            EXPECT_NE(r.errors.front().find("objects nest deeper than 64 levels"),
                      std::string::npos)
                << c.what << ": " << r.errors.front();
            // Searching backwards from position 0 can only match at the very start, so this is a
            // starts-with test: the message opens with the file and the path of nested names.
            EXPECT_EQ(r.errors.front().rfind("scenes/deep.json: object 'n/n/n/", 0), 0u)
                << r.errors.front();
        }
        // Clears a successful case away at once, without running a frame, so the next document is
        // built into an empty world.
        for (Object* root : r.roots) world.Destroy(*root);
        world.FlushDestroyed();
    }
}

TEST_F(SceneLoaderTest, ADeepSceneFileIsRefusedBeforeItIsBuilt) {
    test_support::TempDir dir;
    std::string text = R"({"objects": [)";
    // Each object opens a brace and a bracket, so the text is twice as deep in JSON levels as in
    // objects: 100,000 objects make over 200,000 levels. It is put together as text to reach the
    // loader as a file.
    for (int i = 0; i < 100'000; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 100'000; ++i) text += "]}";
    text += "]}";
    std::ofstream(dir / "deep.json") << text;
    world.scenes().SetLoader(&loader);
    // This goes through the file reader, which has a cap of its own counted in JSON levels. Object
    // k opens at level 2k + 1, so the 64th stands at 129, and the cap of 256 leaves room for the
    // nesting that the object limit allows.
    EXPECT_FALSE(world.scenes().LoadSceneFile((dir / "deep.json").string()));
    ASSERT_FALSE(world.scenes().lastErrors().empty());
    EXPECT_NE(world.scenes().lastErrors().front().find("nested deeper than 256 levels"),
              std::string::npos)
        << world.scenes().lastErrors().front();
}

}  // namespace
