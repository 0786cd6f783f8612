// Runs always end: SIGTERM (from `timeout`) and SIGINT (Ctrl-C) stop a run in every mode,
// headless ones too, with the store flushed and closed and the usual status of a stopped run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/CliRun.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

/// Starts `zorvik <args>` with dummy devices and output to `outFile`; its process id.
pid_t StartZorvik(const std::string& args, const std::string& outFile) {
    const std::string cmd =
        "exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " ZORVIK_BINARY_DIR "/zorvik " +
        args + " >" + outFile + " 2>&1";
    const char* argv[] = {"sh", "-c", cmd.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    return pid;
}

/// Waits up to `limit` for `pid` to end; its wait status, or nullopt (then it is killed).
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(5ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

/// The game seconds a running showcase has saved in `store` so far (0 before the first).
int SavedSeconds(const std::filesystem::path& store) {
    const auto rows = prefs_test::RawQuery(
        store, "SELECT value FROM prefs WHERE key = 'showcase_seconds'", SQLITE_OPEN_READONLY);
    return rows.size() == 1 ? std::atoi(rows[0].c_str()) : 0;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(StopSignals, EndEveryModeAtOnceWithTheStoreFlushedAndClosed) {
    struct Case {
        const char* what;
        const char* args;
        int signal;
        bool savesSeconds;  // the showcase saves its game seconds as it goes (headless: fast)
    };
    // Each would run for hours: a hundred million frames, or a window nobody closes.
    const Case cases[] = {
        {"a headless scene", "--headless --scene Showcase --frames 100000000", SIGTERM, true},
        {"a headless level", "--headless --level Normal:1 --frames 100000000", SIGINT, false},
        {"a window", "--scene Showcase", SIGTERM, false},
    };
    for (const Case& c : cases) {
        e2e::TempDir dir;
        const pid_t pid =
            StartZorvik("--data-dir " + dir.str() + " " + c.args, (dir / "out").string());
        ASSERT_GT(pid, 0) << c.what;
        // The store is opened after the signals are caught: from then on a stop is honoured.
        const auto store = dir / "preferences.sqlite";
        const auto opened = std::chrono::steady_clock::now();
        while (!std::filesystem::exists(store) && std::chrono::steady_clock::now() - opened < 10s)
            std::this_thread::sleep_for(5ms);
        if (c.savesSeconds) {
            // Well into the frames: the first second saved, however slowly a loaded machine
            // lets the run start (what it saved is checked after the stop).
            while (SavedSeconds(store) < 1 && std::chrono::steady_clock::now() - opened < 30s)
                std::this_thread::sleep_for(5ms);
        } else {
            std::this_thread::sleep_for(300ms);  // into the frames; a stop at start is honoured too
        }
        ASSERT_EQ(kill(pid, c.signal), 0) << c.what;
        const auto sent = std::chrono::steady_clock::now();
        const auto status = WaitFor(pid, 10s);
        ASSERT_TRUE(status) << c.what << ": still running 10 s after the signal";
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 3s) << c.what;
        ASSERT_TRUE(WIFEXITED(*status)) << c.what << ": ended by the signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(*status), 128 + c.signal) << c.what;
        EXPECT_NE(ReadFile(dir / "zorvik.log").find(c.signal == SIGTERM ? "SIGTERM" : "SIGINT"),
                  std::string::npos)
            << c.what;
        // Closed in order: SQLite folds its write-ahead log into the file at the last close.
        EXPECT_FALSE(std::filesystem::exists(dir / "preferences.sqlite-wal")) << c.what;
        // What the run saved before the stop is all there.
        auto dump = e2e::RunZorvik("--data-dir " + dir.str() + " --prefs-dump");
        EXPECT_EQ(dump.status, 0) << c.what;
        const auto doc = nlohmann::json::parse(dump.out, nullptr, false);
        ASSERT_TRUE(doc.is_object() && doc.contains("entries")) << c.what << ": " << dump.out;
        int seconds = 0;
        for (const auto& e : doc["entries"])
            if (e.value("key", "") == "showcase_seconds") seconds = e.value("value", 0);
        if (c.savesSeconds) {
            EXPECT_GE(seconds, 1) << c.what;
        }
    }
}

}  // namespace
