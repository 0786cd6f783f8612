// Normal 1 played through the real window on a virtual X display with real pointer events: the
// finger drags along the level's hint path, the result box comes, next level is tapped where
// the canvas puts it, and the run's transcript says level 2 started. The coordinates come from
// the same canvas and camera laid out in-process at the window's size. Every wait is on a line
// of the transcript with a generous deadline, so a slow machine only makes it slower.
#include <chrono>
#include <cmath>
#include <sstream>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/CliRun.h"
#include "tests/e2e/TranscriptFile.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/scenes/test_screens_fixture.h"

namespace {

using e2e::ChildProcess;
using e2e::TranscriptFile;
using e2e::VirtualDisplay;
using e2e::XDoTool;
using Clock = std::chrono::steady_clock;
using Line = nlohmann::json;

constexpr auto kDeadline = std::chrono::seconds(60);

/// `name` is on the PATH.
bool Installed(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

/// Matches a transcript line of event `name` (with `field` = `value` when given).
auto Event(const std::string& name, const std::string& field = "", const Line& value = nullptr) {
    return [=](const Line& l) {
        return l.value("event", "") == name && (field.empty() || l.value(field, Line()) == value);
    };
}

/// Where a player's finger goes on Normal 1 in a window of the default size, in window pixels:
/// along the hint path, then onto next level once the result box is open.
struct Gesture {
    std::vector<engine::Vec2> drag;
    engine::Vec2 next;
};

Gesture GestureFromTheCanvas() {
    Gesture g;
    ScreensRun run;
    run.Open("Normal:1");
    for (engine::Vec2 p : LevelSession::HintPath(run.world())) g.drag.push_back(run.Pixel(p));
    run.WinByHint();
    run.Run(2.0);
    std::string why;
    const auto next = run.rt->ui().TapPoint("NextButton", why);
    EXPECT_TRUE(next) << why;
    if (next) g.next = *next;
    return g;
}

/// `xdotool` steps moving the pointer from `a` to `b` in steps of at most `step` pixels, one
/// every `seconds`.
std::string MoveSteps(const std::string& window, engine::Vec2 a, engine::Vec2 b, float step,
                      double seconds) {
    const int n = std::max(1, int(std::ceil(engine::Vec2::Distance(a, b) / step)));
    std::ostringstream s;
    for (int i = 1; i <= n; ++i) {
        const engine::Vec2 p = engine::Vec2::Lerp(a, b, float(i) / n);
        s << " mousemove --window " << window << " " << int(std::lround(p.x)) << " "
          << int(std::lround(p.y)) << " sleep " << seconds;
    }
    return s.str();
}

TEST(WindowPlay, DragTheHintPathThenTapNextLevelWhereTheCanvasPutsIt) {
    ASSERT_TRUE(Installed("Xvfb") && Installed("xdotool"))
        << "Xvfb and xdotool are needed: scripts/setup.sh installs them";
    const Gesture gesture = GestureFromTheCanvas();
    ASSERT_GE(gesture.drag.size(), 2u);

    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::TempDir dir;
    const std::string transcriptPath = (dir.path() / "transcript.jsonl").string();
    ChildProcess game({ZORVIK_BINARY_DIR "/zorvik", "--data-dir", (dir.path() / "data").string(),
                       "--level", "Normal:1", "--transcript"},
                      {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                      transcriptPath);
    ASSERT_GT(game.pid(), 0);
    TranscriptFile transcript(transcriptPath, kDeadline);
    auto alive = [&game] { return game.Running(); };

    ASSERT_GE(transcript.WaitFor(Event("screen_state", "state", "OnGameplay"), alive), 0)
        << "the level never started:\n"
        << transcript.Text();
    const std::string window =
        XDoTool(display.name(), "search --sync --onlyvisible --pid " + std::to_string(game.pid()));
    ASSERT_FALSE(window.empty());
    const std::string id = window.substr(0, window.find('\n'));

    // The finger down on the hand, along the path, held on the loot until the hand touches it.
    std::ostringstream down;
    down << "mousemove --window " << id << " " << int(gesture.drag[0].x) << " "
         << int(gesture.drag[0].y) << " sleep 0.1 mousedown 1 sleep 0.1";
    for (std::size_t i = 1; i < gesture.drag.size(); ++i)
        down << MoveSteps(id, gesture.drag[i - 1], gesture.drag[i], 8.f, 0.02);
    XDoTool(display.name(), down.str());
    const int touched = transcript.WaitFor(Event("touch", "by", "hand"), alive);
    XDoTool(display.name(), "mouseup 1");
    ASSERT_GE(touched, 0) << "the hand never reached the loot:\n" << transcript.Text();

    ASSERT_GE(transcript.WaitFor(Event("panel_opened", "result", "win"), alive), 0)
        << "no result box after the win:\n"
        << transcript.Text();
    // The buttons pop in one after another: tap until next level takes it and the box closes
    // (a tap that comes before the button has grown lands on the box).
    const std::string tap = "mousemove --window " + id + " " +
                            std::to_string(int(std::lround(gesture.next.x))) + " " +
                            std::to_string(int(std::lround(gesture.next.y))) +
                            " sleep 0.05 mousedown 1 sleep 0.05 mouseup 1";
    const int opened = transcript.size();
    int closed = -1;
    for (int attempt = 0; attempt < 60 && closed < 0 && game.Running(); ++attempt) {
        XDoTool(display.name(), tap);
        const auto until = Clock::now() + std::chrono::seconds(1);
        closed = transcript.WaitFor(
            Event("panel_closed", "panel", "Result"),
            [&] { return alive() && Clock::now() < until; }, opened);
    }
    ASSERT_GE(closed, 0) << "next level never took the tap:\n" << transcript.Text();
    const int started = transcript.WaitFor(Event("scene_loaded", "level", 2), alive, closed);
    ASSERT_GE(started, 0) << "level 2 never started:\n" << transcript.Text();
    EXPECT_GE(transcript.WaitFor(Event("screen_state", "state", "OnGameplay"), alive, closed), 0)
        << transcript.Text();
}

}  // namespace
