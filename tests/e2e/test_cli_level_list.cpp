// The game from a fresh data folder, as a player goes through it from the level list: one
// input script taps level 1 by name, plays it along its hint path, goes on through level 3 with
// the result screen's next button and returns to the list; the list then shows levels 1 to 3
// passed and 4 playing, and so does the next start of the game on the same folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/CliRun.h"

namespace {

using nlohmann::json;

/// The finger's speed along a hint path (world units per second) and the script's frame.
constexpr double kSpeed = 6.0;
constexpr double kStep = 1.0 / 60.0;

/// A level's hint path and its rests, as --describe tells them.
struct Hint {
    std::vector<std::pair<double, double>> points;
    std::vector<double> pauses;
};

Hint HintOf(const std::string& level) {
    auto run = e2e::RunZorvik("--headless --describe " + level);
    EXPECT_EQ(run.status, 0) << run.out;
    const json d = json::parse(run.out, nullptr, false);
    Hint h;
    if (d.is_discarded()) return h;
    for (const auto& p : d["hint"]) h.points.emplace_back(p[0].get<double>(), p[1].get<double>());
    for (const auto& s : d.value("hintPauses", json::array())) h.pauses.push_back(s.get<double>());
    return h;
}

/// Appends the finger along `h` from time `t` (down, moves every frame, rests, up) and moves
/// `t` past the lift.
void Play(json& script, double& t, const Hint& h) {
    auto at = [&](const char* type, double x, double y) {
        script.push_back({{"t", t}, {"type", type}, {"x", x}, {"y", y}});
    };
    at("down", h.points[0].first, h.points[0].second);
    for (std::size_t i = 1; i < h.points.size(); ++i) {
        const auto [x0, y0] = h.points[i - 1];
        const auto [x1, y1] = h.points[i];
        const double length = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, static_cast<int>(length / kSpeed / kStep));
        for (int k = 1; k <= steps; ++k) {
            t += kStep;
            at("move", x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
        }
        if (i < h.pauses.size()) t += h.pauses[i];
    }
    t += 0.6;  // the hand arrives
    at("up", h.points.back().first, h.points.back().second);
}

void Tap(json& script, double t, const std::string& target) {
    script.push_back({{"t", t}, {"type", "tap"}, {"target", target}});
}

/// The last "level_list" line of a run's transcript (null when there is none).
json LastList(const std::string& out) {
    std::istringstream lines(out);
    json last;
    for (std::string line; std::getline(lines, line);) {
        const json e = json::parse(line, nullptr, false);
        if (!e.is_discarded() && e.value("event", "") == "level_list") last = e;
    }
    return last;
}

TEST(CliLevelList, AFreshGameFromTheListThroughLevelThreeAndBackKeepsItsProgress) {
    e2e::TempDir dir;
    json script = json::array();
    double t = 1.5;  // the list has scrolled to its playing card
    Tap(script, t, "Level1");
    t += 1.5;  // the level's fade
    for (int level = 1; level <= 3; ++level) {
        const Hint hint = HintOf("Normal:" + std::to_string(level));
        ASSERT_GE(hint.points.size(), 2u) << "level " << level << " has no hint path";
        Play(script, t, hint);
        t += 5.0;  // the pull back and the result box
        Tap(script, t, level < 3 ? "NextButton" : "LevelsResultButton");
        t += 1.5;  // the fades
    }
    const auto file = dir / "through_three.json";
    std::ofstream(file) << script.dump(1);

    auto run = e2e::RunZorvik("--headless --data-dir " + dir.str() + " --input " + file.string(),
                              /*withErrors=*/true);
    ASSERT_EQ(run.status, 0) << run.out;
    int wins = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        wins += line.find(R"("event":"win")") != std::string::npos;
    EXPECT_EQ(wins, 3) << run.out;
    const json shown = LastList(run.out);
    ASSERT_FALSE(shown.is_null()) << run.out;
    EXPECT_EQ(shown["mode"], "Normal");
    EXPECT_EQ(shown["passed"], 3) << run.out;
    EXPECT_EQ(shown["playing"], 4);
    EXPECT_EQ(shown["lastPlayed"], 3);

    auto again = e2e::RunZorvik("--headless --data-dir " + dir.str() + " --frames 30");
    ASSERT_EQ(again.status, 0);
    const json restarted = LastList(again.out);
    ASSERT_FALSE(restarted.is_null()) << again.out;
    EXPECT_EQ(restarted["passed"], 3);
    EXPECT_EQ(restarted["playing"], 4);
    EXPECT_EQ(restarted["lastPlayed"], 3);
}

}  // namespace
