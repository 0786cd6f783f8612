// --validate's HUD rule: loot, hazards, clocks and cameras stay clear of the play screen's top
// strip (level-select button, caption, coin balance) on every screen from 3:4 to 9:21.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "src/devtools/HudClearance.h"
#include "tests/support/LevelCheckTest.h"

using nlohmann::json;

namespace {

class HudClearanceTest : public test_support::LevelCheckTest {
  protected:
    /// The HUD faults of a Normal-sized level (camera size 10.7, 13 on narrow screens) whose
    /// play area holds the shipped prefab instances `play`.
    std::vector<std::string> Faults(json play) {
        const json doc = {
            {"objects",
             json::array(
                 {{{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"components", {{{"type", "Camera"}, {"orthographicSize", 10.7}}}}},
                  {{"name", "LevelController"},
                   {"components", {{{"type", "LevelController"}, {"gamePlay", "gamePlay"}}}}},
                  {{"id", "gamePlay"}, {"name", "GamePlay"}, {"children", std::move(play)}}})}};
        auto world = Build(doc, "scenes/t.json");
        engine::Faults faults("scenes/t.json");
        HudClearance::Check(*world, faults, 13.f);
        return faults.Lines();
    }
    static json At(const char* prefab, const char* name, double x, double y) {
        return {{"prefab", prefab}, {"name", name}, {"position", {x, y}}};
    }
};

TEST_F(HudClearanceTest, ThingsThePlayerMustSeeUnderAStripElementAreReportedWithTheScreen) {
    struct Case {
        const char* prefab;
        double x, y;
        const char* element;
        const char* screen;
    };
    const Case cases[] = {
        // A tablet's HUD is the tallest in world units: the caption reaches down to y 8.25.
        {"loot/gem", 0.0, 8.6, "level caption", "3:4 screen"},
        // Left of the tablet's caption and right of its button, but under a phone's button.
        {"loot/gem", -4.9, 9.5, "level-select button", "9:16 screen"},
        {"hazards/guard", 4.2, 8.2, "coin balance", "3:4 screen"},
        // A clock has no collider and sits on the flat layer: still something to read.
        {"hazards/countdown", -3.3, 9.2, "level caption", "3:4 screen"},
    };
    for (const Case& c : cases) {
        const auto faults = Faults({At(c.prefab, "Thing", c.x, c.y)});
        ASSERT_EQ(faults.size(), 1u) << c.prefab << " at " << c.x << ", " << c.y;
        EXPECT_NE(faults[0].find("object 'GamePlay/Thing' field 'position': lies under the "
                                 "HUD's " +
                                 std::string(c.element) + " on the " + c.screen),
                  std::string::npos)
            << faults[0];
    }
}

TEST_F(HudClearanceTest, ThingsBelowTheStripAndSceneryOrRugsUnderItAreFine) {
    // Just below the tablet's strip; a shelf and a rug may run under it (scenery is still seen).
    EXPECT_TRUE(Faults({At("loot/gem", "Gem", 0.0, 7.6), At("hazards/countdown", "Clock", 0.0, 7.5),
                        At("room/wall", "Shelf", 0.0, 9.6), At("room/rug", "Rug", 0.0, 9.0)})
                    .empty());
}

TEST_F(HudClearanceTest, AGuardWhosePatrolTurnsUnderTheStripIsReportedOnce) {
    // He starts well below the strip; his beat's far end is under the tablet's caption.
    const auto patrol = [](double topY) {
        json beat = {{"name", "Beat"},
                     {"children",
                      {{{"name", "A"}, {"position", {0.0, 2.0}}},
                       {{"name", "B"}, {"position", {0.0, topY}}}}}};
        json guard = At("hazards/patrol_guard", "Patrol", 0.0, 2.0);
        guard["override"] = {{"MovingObj", {{"points", {"GamePlay/Beat/A", "GamePlay/Beat/B"}}}}};
        return json::array({beat, guard});
    };
    const auto faults = Faults(patrol(8.6));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("object 'GamePlay/Patrol' field 'position': walks its route under "
                             "the HUD's level caption on the 3:4 screen"),
              std::string::npos)
        << faults[0];
    EXPECT_TRUE(Faults(patrol(7.6)).empty());
}

TEST_F(HudClearanceTest, TheStripScalesWithTheScreensWidth) {
    // At 9:16 and camera size 10.7 the view is 12.04 wide; the caption (400 × 120 of a
    // 1080-wide canvas, its centre 105 below the top) is 4.46 × 1.34 centred at y 9.53.
    const auto strip = HudClearance::TopStrip({0.f, 0.f}, 9.f / 16.f, 10.7f);
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_STREQ(strip[1].name, "level caption");
    EXPECT_NEAR(strip[1].min.x, -2.229f, 1e-3f);
    EXPECT_NEAR(strip[1].max.x, 2.229f, 1e-3f);
    EXPECT_NEAR(strip[1].min.y, 10.7f - 165.f * 12.0375f / 1080.f, 1e-3f);
    EXPECT_NEAR(strip[1].max.y, 10.7f - 45.f * 12.0375f / 1080.f, 1e-3f);
}

}  // namespace
