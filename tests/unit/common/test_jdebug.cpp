// JDebug: the exact line format, the switches, and many threads writing at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "src/common/JDebug.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

namespace {

// JDebug keeps its switches in static state shared by the whole process, so TearDown puts both
// back to off. Without that, a test that disables logging would silence the ones run after it. The
// capture is a member, and gtest builds a new fixture for each test, so a test reads its own
// lines.
class JDebugTest : public ::testing::Test {
  protected:
    void TearDown() override {
        JDebug::SetDisableJDebug(false);
        JDebug::SetConsoleLog(false);
    }
    prefs_test::LogCapture log;
};

TEST_F(JDebugTest, LinesAreWrappedInTheirColour) {
    JDebug::SetMessage("plain");
    // Numeric colours read as RRGGBBAA and are padded to eight digits: 0xA0 comes out as
    // #000000A0, not #A0.
    JDebug::SetMessage("blue", 0x0000FFFFu);
    JDebug::SetMessage("low", 0x000000A0u);
    JDebug::SetMessage("engine colour", engine::Color(1.f, 0.f, 0.f, 1.f));
    // A colour whose four channels are zero counts as no colour, so the text is written bare, just
    // like the call that passes none.
    JDebug::SetMessage("no colour", engine::Color(0.f, 0.f, 0.f, 0.f));
    JDebug::SetWarningMessage("low coins");
    JDebug::SetErrorMessage("no store", /*isForceBrake=*/true);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "plain",
                               "<color=#0000FFFF>blue</color>",
                               "<color=#000000A0>low</color>",
                               "<color=#FF0000FF>engine colour</color>",
                               "no colour",
                               "<color=#FFEB04FF>> ?? WARNING : low coins</color>",
                               "<color=#FF0000FF>> ?? ERROR : no store</color>",
                           }))
        << "a forced break without a debugger attached only writes the line";
}

TEST_F(JDebugTest, NothingIsWrittenWhenOffOrNotDebug) {
    // The 0 stands for no colour and is there only to reach the third argument.
    JDebug::SetMessage("a", 0, /*isDebug=*/false);
    JDebug::SetWarningMessage("b", false);
    JDebug::SetErrorMessage("c", false, false);
    JDebug::SetDisableJDebug(true);
    EXPECT_TRUE(JDebug::IsDisableJDebug());
    JDebug::SetMessage("d");
    JDebug::SetWarningMessage("e");
    // The true here asks for a forced break, and even that writes nothing while the global switch
    // is on.
    JDebug::SetErrorMessage("f", true);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JDebugTest, ConsoleCopyGoesToStdout) {
    JDebug::SetConsoleLog(true);
    testing::internal::CaptureStdout();
    JDebug::SetWarningMessage("shown");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "<color=#FFEB04FF>> ?? WARNING : shown</color>\n");
    JDebug::SetConsoleLog(false);
    // Reading the captured output also ends the capture, so the second half has to start a new
    // one.
    testing::internal::CaptureStdout();
    JDebug::SetMessage("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(JDebugTest, ThreadsWritingAtOnceLoseAndMixNoLine) {
    constexpr int kThreads = 8, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                JDebug::SetMessage("t" + std::to_string(t) + " line " + std::to_string(i),
                                   0x11223344u);
        });
    for (auto& th : threads) th.join();
    auto lines = log.lines();
    // 8 threads times 200 lines gives 1600; a lost or split write changes this count before the
    // contents are looked at.
    ASSERT_EQ(lines.size(), size_t(kThreads * kLines));
    // Threads may interleave freely, but the lines of one thread must arrive in the order it wrote
    // them, so each thread has its own counter.
    std::vector<int> next(kThreads, 0);
    for (const auto& l : lines) {
        ASSERT_TRUE(l.starts_with("<color=#11223344>t") && l.ends_with("</color>")) << l;
        int t = std::stoi(l.substr(18));
        std::string body = l.substr(17, l.size() - 17 - 8);
        EXPECT_EQ(body, "t" + std::to_string(t) + " line " + std::to_string(next[t]++));
    }
}

}  // namespace
