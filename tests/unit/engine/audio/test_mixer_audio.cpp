// The SDL2_mixer backend on SDL's dummy audio driver (no sound card needed), and its fallback
// to silence when no device opens.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Opens the mixer backend on a temporary folder with one generated beep, and asks SDL_mixer's own
// global functions what is playing instead of trusting the backend's word. SetUp has to write the
// clip and choose the driver before a test calls Open. The driver is chosen by an environment
// variable, which the last test overrides to make opening fail. The log is captured for the whole
// test, so its line counts include opening.
class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "sounds");
        synth::ToneDef t;
        t.duration = 2.f;  // long enough to still play when the test looks
        std::string err;
        ASSERT_TRUE(
            synth::WriteWav((dir.path() / "sounds" / "beep.wav").string(), synth::Tone(t), err));
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    test_support::LogCapture log;
    test_support::TempDir dir;
    // Declared after dir because its initialiser uses the folder's path; members are built in
    // declaration order.
    Resources resources{dir.path().string()};
};

TEST_F(MixerAudioTest, PlaysEffectsAndMusicOnTheirBuses) {
    MixerAudio audio(resources);
    ASSERT_TRUE(audio.Open());
    audio.Play("beep");
    // Channel -1 means all channels, so the result is how many are playing.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.SetMute("Effect", true);
    audio.Play("beep");  // a muted bus starts nothing
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.SetMute("Effect", false);

    audio.PlayMusic("beep", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.SetVolume("Music", 0.5f);
    // Passing -1 reads the volume without setting it. Half of MIX_MAX_VOLUME, 128, is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.SetMute("Music", true);  // muted music plays on, unheard
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.SetMute("Music", false);
    // Unmuting brings back the bus's own 0.5, not full volume.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.StopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(log.size(), 0u);
}

TEST_F(MixerAudioTest, UnknownClipsPlayNothingAndAreReportedOnce) {
    MixerAudio audio(resources);
    ASSERT_TRUE(audio.Open());
    // "../sounds/beep" would lead to the real beep file if joined to the folder, so it must be
    // refused for its form, not for a missing file.
    for (const char* bad : {"missing", "../sounds/beep", "sounds/beep", ""}) {
        SCOPED_TRACE(bad);
        audio.Play(bad);
        audio.Play(bad);
        audio.PlayMusic(bad, false);
        // Three requests give one line, so effects and music share the once-per-name report. The
        // quotes in the search keep "sounds/beep" from matching the line for "../sounds/beep".
        EXPECT_EQ(log.Count("unknown clip \"" + std::string(bad) + "\""), 1);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerAudioTest, NoDeviceMeansSilenceWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerAudio audio(resources);
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.isOpen());
    audio.Play("beep");
    audio.PlayMusic("beep", true);
    audio.SetMute("Music", true);
    audio.StopMusic();
    EXPECT_TRUE(audio.IsMute("Music"));  // the bus state is still kept
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(log.Count("Audio: no audio device"), 1);
}

}  // namespace
