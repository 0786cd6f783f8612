// Normal 1 played through the real window on a virtual X display with real pointer events: the
// finger drags along the level's hint path, the result box comes, next level is tapped where
// the canvas puts it, and the run's transcript says level 2 started. The coordinates come from
// the same canvas and camera laid out in-process at the window's size. Every wait is on a line
// of the transcript with a generous deadline, so a slow machine only makes it slower.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "tests/e2e/CliRun.h"
#include "tests/scenes/test_screens_fixture.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Line = nlohmann::json;

constexpr auto kDeadline = std::chrono::seconds(60);

/// `name` is on the PATH.
bool Installed(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

/// A child process started with `args` (args[0] looked up on the PATH) and `env` added to this
/// process's environment, its stdout to `out` ("" : inherited). Ended with SIGTERM when dropped.
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::string& out = "") {
        std::vector<std::string> envs = env;
        for (char** e = environ; *e; ++e) envs.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!out.empty())
            posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() { Stop(); }
    pid_t pid() const { return pid_; }
    bool Running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) return true;
        pid_ = -1;
        return false;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

/// An X server of its own (the display number it picked itself), for the lifetime.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        // The server writes its display number to the pipe's end it inherits.
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1024x1280x24", "-nolisten", "tcp"},
            std::vector<std::string>{});
        close(fds[1]);
        std::string number;
        const auto until = Clock::now() + std::chrono::seconds(60);
        pollfd p{fds[0], POLLIN, 0};
        while (Clock::now() < until && number.find('\n') == std::string::npos) {
            if (poll(&p, 1, 200) <= 0) continue;
            char c[16];
            const ssize_t n = read(fds[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, std::size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') != std::string::npos)
            name_ = ":" + number.substr(0, number.find('\n'));
    }
    /// ":N", or "" when the server did not start.
    const std::string& name() const { return name_; }

  private:
    std::unique_ptr<Child> server_;
    std::string name_;
};

/// Runs `xdotool <args>` on `display`; what it printed.
std::string XDoTool(const std::string& display, const std::string& args) {
    // Bounded: a search for a window that never appears must not outlast the test.
    const std::string cmd = "DISPLAY=" + display + " timeout 60 xdotool " + args + " 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

/// The transcript file a running game writes, read as it grows.
class Transcript {
  public:
    explicit Transcript(std::string path) : path_(std::move(path)) {}
    /// The first line from the `from`th on that `match` accepts, waiting for it while `alive`
    /// holds, until the deadline; its index, or -1.
    int WaitFor(const std::function<bool(const Line&)>& match, const std::function<bool()>& alive,
                int from = 0) {
        const auto until = Clock::now() + kDeadline;
        while (true) {
            Read();
            for (int i = from; i < int(lines_.size()); ++i)
                if (match(lines_[i])) return i;
            if (Clock::now() > until || !alive()) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    /// Everything read so far, for a failure message.
    std::string Text() const {
        std::string s;
        for (const auto& l : lines_) s += l.dump() + "\n";
        return s;
    }
    int size() const { return int(lines_.size()); }

  private:
    void Read() {
        std::ifstream in(path_);
        in.seekg(offset_);
        std::string line;
        while (std::getline(in, line)) {
            if (in.eof()) break;  // a line still being written
            offset_ += std::streamoff(line.size() + 1);
            if (auto j = Line::parse(line, nullptr, false); !j.is_discarded()) lines_.push_back(j);
        }
    }
    std::string path_;
    std::streamoff offset_ = 0;
    std::vector<Line> lines_;
};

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
    Child game({ZORVIK_BINARY_DIR "/zorvik", "--data-dir", (dir.path() / "data").string(),
                "--level", "Normal:1", "--transcript"},
               {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
               transcriptPath);
    ASSERT_GT(game.pid(), 0);
    Transcript transcript(transcriptPath);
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
