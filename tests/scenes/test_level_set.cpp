// The shipped level set, proven: every mode's levels are won along their hint paths (movers,
// watchers, countdowns and blinkers running), and a straight drag from the hand to each loot
// wins none of them but the first two of Normal. One test per mode over its list, so the
// proof grows with the set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "src/devtools/LevelCommands.h"
#include "src/levels/GameMode.h"
#include "src/levels/ModeTable.h"
#include "src/levels/PrepareLevels.h"
#include "tests/scenes/test_shipped_run.h"

namespace {

struct Played {
    std::vector<std::string> won, notWon;
    int status = -1;
};

Played Autoplay(GameMode mode, AutoplayPath how) {
    ShippedRun run;
    std::ostringstream out, err;
    Played p;
    p.status = LevelCommands::Autoplay(*run.rt, std::string(GameModeName(mode)), out, err, how);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        // The summary line has a result but no level: a const lookup of a missing key reads
        // past the object.
        if (!j.is_object() || !j.contains("result") || !j.contains("level") ||
            !j["level"].is_string())
            continue;
        (j["result"] == "win" ? p.won : p.notWon)
            .push_back(j["level"].get<std::string>() + " " + j.value("result", "") + " " +
                       j.value("error", ""));
    }
    return p;
}

class LevelSet : public ::testing::TestWithParam<GameMode> {
  protected:
    void SetUp() override {
        ShippedRun run;  // loads the shipped lists
        if (PrepareLevels::Instance().GetLevels(GetParam()).empty())
            GTEST_SKIP() << GameModeName(GetParam()) << " has no levels yet";
    }
};

TEST_P(LevelSet, EveryLevelIsWonAlongItsHintPath) {
    const Played p = Autoplay(GetParam(), AutoplayPath::Hint);
    EXPECT_TRUE(p.notWon.empty()) << ::testing::PrintToString(p.notWon);
    EXPECT_FALSE(p.won.empty());
    EXPECT_EQ(p.status, 0);
}

TEST_P(LevelSet, AStraightDragWinsNoPuzzle) {
    const Played p = Autoplay(GetParam(), AutoplayPath::Straight);
    std::vector<std::string> wonStraight;
    for (const std::string& w : p.won)
        if (w.rfind("Normal:1 ", 0) != 0 && w.rfind("Normal:2 ", 0) != 0) wonStraight.push_back(w);
    EXPECT_TRUE(wonStraight.empty()) << "not puzzles: " << ::testing::PrintToString(wonStraight);
    EXPECT_EQ(p.status, 0);
}

std::vector<GameMode> Modes() {
    std::vector<GameMode> out;
    for (const ModeRow& row : ModeTable::Rows()) out.push_back(row.mode);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelSet, ::testing::ValuesIn(Modes()),
                         [](const auto& info) { return std::string(GameModeName(info.param)); });

}  // namespace
