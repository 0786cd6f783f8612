// What the level-play components say about their own authored fields (their Validate hooks),
// on a small level built from JSON the way the validator builds one: loaded, not woken.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Faults.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "src/levelplay/LevelplayComponents.h"

using nlohmann::json;

namespace {

// A level without faults, which each case below breaks in one way. Both addOn values are 0, the
// single valid index for one checklist entry, one win and one lose picture. Positions matter too:
// cases reach the controller as objects[0], GamePlay as objects[3] and Guard's collider as its
// component 0.
constexpr const char* kLevel = R"({"objects": [
  {"name": "LevelController", "components": [{"type": "LevelController", "win": "winPic",
    "lose": ["losePic"], "gamePlay": "gamePlay", "isGoals": 1}]},
  {"id": "winPic", "name": "Win"},
  {"id": "losePic", "name": "Lose"},
  {"id": "gamePlay", "name": "GamePlay", "children": [
    {"name": "Loot", "tag": "Goal", "components": [
      {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.5},
      {"type": "TriggerBase", "myTrigger": "Win", "addOn": 0}]},
    {"name": "Guard", "tag": "Obstacle", "components": [
      {"type": "BoxCollider2D", "isTrigger": true},
      {"type": "SpriteRenderer"},
      {"type": "TriggerBase", "myTrigger": "Lose", "addOn": 0}]},
    {"name": "Rope", "components": [{"type": "RopeManager", "startPoint": "shoulder",
      "endPoint": "hand", "lineColorList": ["#FFFFFF", "#00FF00", "#FF0000"],
      "pullBackSpeed": 10, "mask": ["Scenery"]}]},
    {"id": "shoulder", "name": "Shoulder"},
    {"id": "hand", "name": "Hand"}]}
]})";

/// The object description at `path` ("GamePlay/Loot") of the level document.
json& At(json& doc, const std::string& path) {
    // Goes down one name per step. For "GamePlay/Loot" the first slash is at 8, giving "GamePlay";
    // the next search starts at 9 and finds none, giving "Loot".
    json* list = &doc["objects"];
    std::size_t from = 0;
    for (;;) {
        // find returns npos on the last name; min turns that into the path's length, which also
        // marks the end of the walk.
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        json* found = nullptr;
        // The loop does not stop at a match, so among siblings with the same name the last is
        // taken.
        for (json& o : *list)
            if (o.value("name", "") == name) found = &o;
        // A mistyped path throws, so that a case fails loudly instead of editing nothing and
        // passing.
        if (!found) throw std::runtime_error("no object " + path);
        if (slash == path.size()) return *found;
        // at() throws when the object has no children, where operator[] would quietly add an empty
        // entry to the document.
        list = &found->at("children");
        from = slash + 1;
    }
}

/// The component `type` of the object at `path`.
json& Comp(json& doc, const std::string& path, const std::string& type) {
    // Returns the first component of that type. The reference points into the document, so adding
    // or removing components or objects afterwards can leave it dangling.
    for (json& c : At(doc, path)["components"])
        if (c.value("type", "") == type) return c;
    throw std::runtime_error("no " + type + " on " + path);
}

/// The faults every component of the level states, after `edit` changed its document.
std::vector<std::string> FaultsOf(const std::function<void(json&)>& edit) {
    // Parsed anew for each call, so one case's edit cannot leak into the next.
    json doc = json::parse(kLevel);
    edit(doc);
    // The component types have to be registered before Build, which looks up each "type" in the
    // document here.
    engine::ComponentRegistry registry;
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterRenderComponents(registry);
    RegisterLevelplayComponents(registry);
    engine::Resources resources(".");
    engine::SceneLoader loader(resources, registry);
    engine::World world;
    // The rope's mask names layers, so they must be known before loading: "Scenery" exists here,
    // "Walls" does not.
    world.layers().SetNames({"Default", "Scenery"});
    // Not activated: the components hold their authored fields as loaded, and no start-up code has
    // changed them before they are checked.
    engine::LoadResult r = loader.Build(world, doc, "scenes/L.json", /*activate=*/false);
    // Load errors come back in place of faults, so a document that fails to load shows its reason
    // in the comparison and cannot pass as a level without faults.
    if (!r.ok()) return r.errors;
    engine::Faults faults("scenes/L.json");
    faults.Collect(world);
    return faults.Lines();
}

// Spells out the full line a fault is reported as, with the same scene path that FaultsOf passes
// in; the two must stay equal.
std::string Line(const std::string& object, const std::string& field, const std::string& what) {
    return "scenes/L.json: object '" + object + "' field '" + field + "': " + what;
}

}  // namespace

// The lists are compared whole, so a missing, extra or reordered fault fails the case. An empty
// list means the edit has to be accepted.
TEST(LevelplayFaults, EachComponentNamesWhatIsWrongWithItsOwnFields) {
    const std::string loot = "GamePlay/Loot", guard = "GamePlay/Guard", rope = "GamePlay/Rope";
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        std::vector<std::string> want;
    } cases[] = {
        {"a sound level", [](json&) {}, {}},
        {"a goal past the checklist and the win pictures",
         [&](json& d) { Comp(d, loot, "TriggerBase")["addOn"] = 1; },
         {Line(loot, "addOn", "1 is outside isGoals (1 entry)"),
          Line(loot, "addOn", "1 is outside wins (1 entry)")}},
        {"an obstacle before the lose pictures",
         [&](json& d) { Comp(d, guard, "TriggerBase")["addOn"] = -1; },
         {Line(guard, "addOn", "-1 is outside lose (1 entry)")}},
        {"a sub-goal counts against the checklist only",
         [&](json& d) {
             // The same index 1 gave two faults on the Win trigger above; a SubGoal has no
             // picture, so just the checklist line is expected.
             Comp(d, guard, "TriggerBase")["myTrigger"] = "SubGoal";
             Comp(d, guard, "TriggerBase")["addOn"] = 1;
         },
         {Line(guard, "addOn", "1 is outside isGoals (1 entry)")}},
        {"a win trigger without the Goal tag",
         [&](json& d) { At(d, loot)["tag"] = "Untagged"; },
         {Line(loot, "tag", "a Win trigger is tagged \"Goal\"")}},
        {"a trigger without a collider",
         [&](json& d) { At(d, guard)["components"].erase(0); },
         {Line(guard, "components", "a trigger needs a collider")}},
        {"a countdown reports on its clock: no collider needed",
         [](json& d) {
             // objects[3] is GamePlay. The new object has no collider, unlike the case before, and
             // yet no fault is expected from it.
             d["objects"][3]["children"].push_back(json::parse(
                 R"({"name": "Clock", "components": [{"type": "TimeTrigger", "myTrigger": "Lose",
                     "secondOnPlay": 20}]})"));
         },
         {}},
        {"a watcher reports on the hand's drift: no collider needed",
         [](json& d) {
             d["objects"][3]["children"].push_back(json::parse(
                 R"({"name": "Eye", "components": [{"type": "TriggeredTime", "myTrigger": "Lose"}]})"));
         },
         {}},
        {"vision with nothing to show it",
         [&](json& d) { Comp(d, loot, "TriggerBase")["isVisionCol"] = true; },
         {Line(loot, "isVisionCol", "no sprite to show as vision")}},
        {"vision shown by the object's own sprite",
         [&](json& d) { Comp(d, guard, "TriggerBase")["isVisionCol"] = true; },
         {}},
        {"no win picture: the goal's picture index has nothing to point at",
         [](json& d) { d["objects"][0]["components"][0].erase("win"); },
         {Line("LevelController", "win", "no win picture"),
          Line(loot, "addOn", "0 is outside wins (0 entries)")}},
        {"no lose picture and no content",
         [](json& d) {
             // An empty list makes even Guard's index 0 invalid, so one edit gives a fault on the
             // controller and another on the trigger.
             d["objects"][0]["components"][0]["lose"] = json::array();
             d["objects"][0]["components"][0].erase("gamePlay");
         },
         {Line("LevelController", "lose", "no lose picture"),
          Line("LevelController", "gamePlay", "not set"),
          Line(guard, "addOn", "0 is outside lose (0 entries)")}},
        {"the controller inside the content it hides",
         [](json& d) {
             // Copied before the erase, which would destroy the original. The erase also moves
             // GamePlay from index 3 to 2, so it is then found by name.
             json controller = d["objects"][0];
             d["objects"].erase(0);
             At(d, "GamePlay")["children"].push_back(controller);
         },
         {Line("GamePlay/LevelController", "gamePlay",
               "the controller must not sit inside the content it hides")}},
        {"two controllers: no lists to hold addOn against",
         [&](json& d) {
             // With two controllers there is no telling whose lists apply, so even an index of 7
             // gives no fault.
             d["objects"].push_back(d["objects"][0]);
             Comp(d, loot, "TriggerBase")["addOn"] = 7;
         },
         {}},
        {"a rope missing its end, colours, speed and layers",
         [&](json& d) {
             // The reference stays valid through these edits because they change the rope's own
             // fields and leave the component array alone.
             json& r = Comp(d, rope, "RopeManager");
             r.erase("endPoint");
             // Two colours, one short of the three the rope needs.
             r["lineColorList"] = {"#FFFFFF", "#00FF00"};
             r["pullBackSpeed"] = 0;
             r["mask"] = json::array();
         },
         {Line(rope, "endPoint", "not set"),
          Line(rope, "lineColorList", "needs at least 3 colours (normal, on goal, obstacle)"),
          Line(rope, "pullBackSpeed", "must be more than 0"),
          Line(rope, "mask", "no layers: the rope would wrap around nothing")}},
        {"a rope wrapping on a layer the game does not have",
         [&](json& d) {
             // "Scenery" is a known layer, so the fault names only the other one and the mask does
             // not count as empty.
             Comp(d, rope, "RopeManager")["mask"] = {"Scenery", "Walls"};
         },
         {Line(rope, "mask", "unknown layer 'Walls'")}},
    };
    // The case's description is printed on failure, since all the cases share this one line.
    for (const auto& k : cases) EXPECT_EQ(FaultsOf(k.edit), k.want) << k.what;
}
