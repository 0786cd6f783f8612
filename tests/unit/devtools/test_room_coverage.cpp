// --validate's room rule: the room's art covers the camera's view on every screen from 3:4
// to 9:21.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "src/devtools/LevelValidator.h"
#include "src/devtools/RoomCoverage.h"
#include "tests/support/LevelCheckTest.h"

using nlohmann::json;

namespace {

// Builds small levels in JSON and runs the room check on them alone, without the validator's other
// rules.
class RoomCoverageTest : public test_support::LevelCheckTest {
  protected:
    /// The faults of the room check for `doc`, built unwoken as --validate builds it.
    std::vector<std::string> Faults(const json& doc, const std::string& file = "scenes/t.json") {
        auto world = Build(doc, file);
        engine::Faults faults(file);
        // The path does more than label the faults: NarrowSizeFor picks the narrow-screen camera
        // size from it, so a test that changes `file` may change which views fail.
        RoomCoverage::Check(*world, faults, RoomCoverage::NarrowSizeFor(file));
        return faults.Lines();
    }
    // Makes a level with a camera, a controller and play content, then adds the room's objects as
    // further roots. The camera must stay the first object, because a test below moves it through
    // objects[0]. An empty `{}` room is a null json, which the loop walks zero times.
    static json Level(json room, json camera = {{"orthographicSize", 10.7}},
                      json play = json::array()) {
        camera["type"] = "Camera";
        // The controller's gamePlay field refers to the third object by its id, not its name.
        // Whatever `play` holds hangs under that object and so counts as play content, not as room
        // art.
        json objects = json::array(
            {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {camera}}},
             {{"name", "LevelController"},
              {"components", {{{"type", "LevelController"}, {"gamePlay", "gamePlay"}}}}},
             {{"id", "gamePlay"}, {"name", "GamePlay"}, {"children", play}}});
        for (auto& o : room) objects.push_back(o);
        return {{"objects", objects}};
    }
    // A single rectangle centred on the origin. The rotation is in degrees: 26.2 x 16.2 turned by
    // 90 covers 16.2 x 26.2. A fill of eight hex digits carries alpha in the last two, which is
    // how a case makes the floor see-through.
    static json Floor(double w, double h, const char* fill = "#F5E8D0", double rotation = 0) {
        return {
            {"name", "Floor"},
            {"rotation", rotation},
            {"components",
             {{{"type", "SpriteRenderer"}, {"shape", "rect"}, {"size", {w, h}}, {"fill", fill}}}}};
    }
};

// Lists the reported views in the fixed order below, whatever the order of the faults, so a case
// can compare one string. Searching for "the " before the name and " view" after it keeps "9:16
// view" from matching the fault for 9:16 at the narrow-screen size.
std::string Views(const std::vector<std::string>& faults) {
    std::string out;
    for (const char* v :
         {"3:4 view", "9:16 view", "9:16 at the narrow-screen size view", "9:21 view"})
        for (const auto& f : faults)
            if (f.find(std::string("the ") + v) != std::string::npos)
                out += std::string(out.empty() ? "" : ", ") + v;
    return out;
}

// A camera size is half the view's height. At 10.7 the view is 21.4 tall, so 3:4 needs a width of
// 16.05 and 9:16 needs 12.04. At the narrow size of 13 it is 26 tall, so 9:16 needs 14.63 and 9:21
// needs 11.14. That is why a 17 x 21.8 floor passes the first two views and fails the last two,
// and why 16.2 x 26.2 passes all four.
TEST_F(RoomCoverageTest, EachViewFromThreeByFourToNineByTwentyOneMustBeCovered) {
    struct Case {
        const char* what;
        json level;
        std::string file;
        std::string failing;  // the views reported
    } cases[] = {
        {"the shipped museum room (Normal)", Level({{{"prefab", "room/museum"}}}),
         "scenes/levels/normal/a.json", ""},
        {"the shipped bank room (Hard)", Level({{{"prefab", "room/bank"}}}),
         "scenes/levels/hard/a.json", ""},
        {"the shipped lab room (Expert)", Level({{{"prefab", "room/lab"}}}),
         "scenes/levels/expert/a.json", ""},
        {"the shipped mansion room (Large Map)",
         Level({{{"prefab", "room/mansion"}}}, {{"orthographicSize", 22.3}}),
         "scenes/levels/largemap/a.json", ""},
        {"the old 12.4 x 21.8 floor: wide and tall screens see past it", Level({Floor(12.4, 21.8)}),
         "scenes/a.json", "3:4 view, 9:16 at the narrow-screen size view, 9:21 view"},
        {"wide enough for 3:4, too short for 9:21", Level({Floor(17, 21.8)}), "scenes/a.json",
         "9:16 at the narrow-screen size view, 9:21 view"},
        {"the 3:4 and 9:21 views alone leave the corners of the widest narrow view",
         Level({Floor(16.2, 21.6), Floor(11.3, 26.2)}), "scenes/a.json",
         "9:16 at the narrow-screen size view"},
        {"covering everything", Level({Floor(16.2, 26.2)}), "scenes/a.json", ""},
        {"a rotated floor covers what its corners reach", Level({Floor(26.2, 16.2, "#F5E8D0", 90)}),
         "scenes/a.json", ""},
        {"a see-through floor is no room", Level({Floor(40, 60, "#F5E8D080")}), "scenes/a.json",
         "3:4 view, 9:16 view, 9:16 at the narrow-screen size view, 9:21 view"},
        {"art inside the play content is not the room",
         Level({}, {{"orthographicSize", 10.7}}, {Floor(40, 60)}), "scenes/a.json",
         "3:4 view, 9:16 view, 9:16 at the narrow-screen size view, 9:21 view"},
        {"a camera moved off the room", Level({Floor(16.2, 26.2)}, {{"orthographicSize", 10.7}}),
         "scenes/a.json", ""},
        {"Large Map levels are seen at size 27 on narrow screens", Level({Floor(40, 50)}),
         "scenes/levels/largemap/a.json", "9:16 at the narrow-screen size view, 9:21 view"},
    };
    // Index 11 is the "camera moved off the room" row, so a row added above it must shift this
    // number. Raised by 3, the 10.7 view reaches y = 13.7 while the 26.2 tall floor ends at 13.1,
    // so even the smaller views see past it.
    cases[11].level["objects"][0]["position"] = {0, 3};
    cases[11].failing = "3:4 view, 9:16 view, 9:16 at the narrow-screen size view, 9:21 view";
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto faults = Faults(c.level, c.file);
        EXPECT_EQ(Views(faults), c.failing);
        // Whichever view fails, the fault must lead the reader to the level file and to the camera
        // object in it.
        for (const auto& f : faults)
            EXPECT_NE(f.find(c.file + ": object 'Main Camera' field 'room'"), std::string::npos)
                << f;
    }
}

// Goes through LevelValidator rather than RoomCoverage, which shows that the room rule is part of
// the full check.
TEST_F(RoomCoverageTest, TheValidatorReportsWhereTheRoomLeavesTheTallView) {
    std::ifstream in(ZORVIK_SOURCE_DIR "/tests/unit/devtools/data/room_short.json");
    const json doc = json::parse(in);
    engine::World world;
    world.layers() = layers.layers();
    ASSERT_TRUE(loader.Build(world, doc, "room_short.json", false).ok());
    engine::Faults faults("room_short.json");
    LevelValidator::Check(world, faults);
    bool reported = false;
    // The half width follows from the size: 13 * 9 / 21 = 5.57. Other faults may stand in the list
    // too; one line with this exact text is enough.
    for (const auto& f : faults.Lines())
        if (f.find("9:21 view (camera size 13.00, x -5.57..5.57, y -13.00..13.00) uncovered from "
                   "(-5.57, -13.00) to (5.57, 13.00)") != std::string::npos)
            reported = true;
    EXPECT_TRUE(reported);
}

}  // namespace
