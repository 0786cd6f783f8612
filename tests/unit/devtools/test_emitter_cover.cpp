// --validate's emitter rule: no other hazard's drawing covers a laser's emitter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "src/devtools/EmitterCover.h"
#include "tests/support/LevelCheckTest.h"

using nlohmann::json;

namespace {

class EmitterCoverTest : public test_support::LevelCheckTest {
  protected:
    /// The emitter faults of a play area holding the shipped prefab instances `play`.
    std::vector<std::string> Faults(json play) {
        const json doc = {
            {"objects", json::array({{{"name", "GamePlay"}, {"children", std::move(play)}}})}};
        auto world = Build(doc, "scenes/t.json");
        engine::Faults faults("scenes/t.json");
        EmitterCover::Check(*world, faults);
        return faults.Lines();
    }
    static json At(const char* prefab, double x, double y, json override = json::object()) {
        json o = {{"prefab", prefab}, {"position", {x, y}}};
        if (!override.empty()) o["override"] = std::move(override);
        return o;
    }
};

TEST_F(EmitterCoverTest, AGuardOnALaserEmitterDrawsBelowItInTheShippedPrefabs) {
    // The laser's left emitter is 2.5 left of its centre; the guard stands on it.
    for (const char* laser : {"hazards/laser", "hazards/blinking_laser"}) {
        EXPECT_TRUE(Faults({At(laser, 0, 0), At("hazards/guard", -2.5, 0)}).empty()) << laser;
        EXPECT_TRUE(Faults({At(laser, 0, 0), At("hazards/patrol_guard", 2.5, 0)}).empty()) << laser;
    }
}

TEST_F(EmitterCoverTest, AGuardRaisedOverTheEmitterIsReportedOnTheCoveringDrawing) {
    const auto faults =
        Faults({At("hazards/laser", 0, 0),
                At("hazards/guard", -2.5, 0, {{"Body:SpriteRenderer", {{"sortingOrder", 12}}}})});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("object 'GamePlay/Guard/Body' field 'sortingOrder': 12 draws over "
                             "the laser emitter 'GamePlay/Laser/EmitterL'"),
              std::string::npos)
        << faults[0];
}

TEST_F(EmitterCoverTest, LootBesideAnEmitterIsNoHazard) {
    // Loot draws over the hand and so over emitters; the play area holding both is no hazard.
    EXPECT_TRUE(Faults({At("hazards/laser", 0, 0), At("loot/vase", 2.6, 0.2)}).empty());
}

TEST_F(EmitterCoverTest, AGuardAwayFromTheEmittersOrItsHiddenConeIsFine) {
    // Beside the beam, raised, with his cone (shown only with the hint) raised too and lying
    // over the emitter.
    const json raised = {{"Body:SpriteRenderer", {{"sortingOrder", 12}}},
                         {"Cone:SpriteRenderer", {{"sortingOrder", 12}}}};
    EXPECT_TRUE(
        Faults({At("hazards/laser", 0, 0), At("hazards/guard", -2.5, 2.0, raised)}).empty());
}

}  // namespace
