// The silent backend: what the game asked for, in order, and the state of the two buses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SilentAudio.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using Kind = SilentAudio::Kind;

// Checks the backend that records calls instead of playing them: each test makes its own
// SilentAudio, calls it as a game would, and reads back what it kept. Requests pile up in one list
// until they are cleared, while the current music name follows the latest start or stop. Mute and
// volume are kept per bus, apart from that list.
TEST(SilentAudio, RecordsRequestsInOrder) {
    SilentAudio audio;
    audio.PlayMusic("Music", true);
    audio.Play("buttonClick");
    audio.Play("Rope");
    EXPECT_EQ(audio.music(), "Music");
    audio.StopMusic();
    const std::vector<SilentAudio::Request> expected = {
        {Kind::PlayMusic, "Music", true},
        {Kind::Play, "buttonClick"},
        {Kind::Play, "Rope"},
        {Kind::StopMusic, ""},
    };
    EXPECT_EQ(audio.requests(), expected);
    // Only the Play entries are picked out; music starts and stops are skipped.
    EXPECT_EQ(audio.playedClips(), (std::vector<std::string>{"buttonClick", "Rope"}));
    EXPECT_EQ(audio.music(), "");
    audio.ClearRequests();
    EXPECT_TRUE(audio.requests().empty());
}

TEST(SilentAudio, BusesKeepMuteAndClampedVolume) {
    test_support::LogCapture log;
    SilentAudio audio;
    EXPECT_FALSE(audio.IsMute("Music"));
    EXPECT_EQ(audio.Volume("Effect"), 1.f);

    audio.SetMute("Music", true);
    audio.SetVolume("Effect", 0.25f);
    EXPECT_TRUE(audio.IsMute("Music"));
    EXPECT_FALSE(audio.IsMute("Effect"));  // buses are independent
    EXPECT_EQ(audio.Volume("Effect"), 0.25f);
    EXPECT_EQ(audio.Volume("Music"), 1.f);

    struct Case {
        float in, kept;
    };
    // The order matters: NaN and infinity are refused, so they must leave the 0.6 set by the row
    // before them. Infinity is not clamped to 1 as 1.5 is.
    for (Case c : {Case{1.5f, 1.f}, Case{-0.2f, 0.f}, Case{0.6f, 0.6f}, Case{NAN, 0.6f},
                   Case{INFINITY, 0.6f}}) {
        audio.SetVolume("Music", c.in);
        EXPECT_EQ(audio.Volume("Music"), c.kept) << c.in;
    }
    // One line each for NaN and infinity; clamping 1.5 and -0.2 does not log this message.
    EXPECT_EQ(log.Count("volume of bus \"Music\" must be a number"), 2);
    audio.SetMute("Music", false);
    EXPECT_FALSE(audio.IsMute("Music"));
}

TEST(SilentAudio, UnknownBusIsReportedOnceAndChangesNothing) {
    test_support::LogCapture log;
    SilentAudio audio;
    audio.SetMute("music", true);  // names are case-sensitive
    audio.SetVolume("music", 0.f);
    EXPECT_FALSE(audio.IsMute("music"));
    EXPECT_EQ(audio.Volume("music"), 0.f);
    EXPECT_FALSE(audio.IsMute("Music"));
    EXPECT_EQ(audio.Volume("Music"), 1.f);
    // Four calls used the wrong name, two setters and two getters, yet it is logged once.
    EXPECT_EQ(log.Count("unknown bus \"music\""), 1);
}
