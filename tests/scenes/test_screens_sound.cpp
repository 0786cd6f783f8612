// The sound controller in the shipped game: each named sound where the game calls it (the
// rope and the grab fail once until a level starts again), the music looping on its own bus,
// and the saved mute flags and volumes on the buses from the start.
#include <cmath>
#include <limits>

#include "engine/audio/AudioBuses.h"
#include "engine/audio/SilentAudio.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/shell/SoundControl.h"
#include "tests/scenes/test_screens_fixture.h"

namespace {

using engine::AudioBuses;
using engine::SilentAudio;
using Clips = std::vector<std::string>;

SilentAudio& Audio(ScreensRun& run) {
    // Casting to a reference throws std::bad_cast if the run has some other audio service, so the
    // test stops there instead of reading a wrong object.
    return dynamic_cast<SilentAudio&>(*run.world().Service<engine::Audio>());
}

/// The clips played since the last call.
Clips Played(ScreensRun& run) {
    Clips c = Audio(run).playedClips();
    // Clearing after the copy makes each call return only what is new. It drops the recorded
    // requests too, so a test that wants those must read them first, as the music check below
    // does.
    Audio(run).ClearRequests();
    return c;
}

TEST(Sounds, AWinPlaysTheRopeOnceTheGrabAndTheWinWithTheBoxAndClicksOnNext) {
    ScreensRun run;
    run.Open("Normal:1");
    EXPECT_EQ(Audio(run).music(), "Music");
    // The very first request is the music, so it starts before any effect is asked for.
    EXPECT_EQ(Audio(run).requests().front(),
              (SilentAudio::Request{SilentAudio::Kind::PlayMusic, "Music", true}));
    // Throws away the sounds of the start, so the next list holds only those of the attempt.
    Played(run);

    // The rope is asked for on every step the arm stretches: it sounds once.
    run.WinByHint();
    const Clips level = Played(run);
    // During play only the named clips are counted, as others may sound too. Once the box is up
    // the whole list is compared, so an extra clip would fail.
    EXPECT_EQ(std::count(level.begin(), level.end(), "Rope"), 1);
    EXPECT_EQ(std::count(level.begin(), level.end(), "correct"), 1) << "the loot taken home";
    EXPECT_EQ(std::count(level.begin(), level.end(), "Grab_Win"), 1);
    EXPECT_EQ(std::count(level.begin(), level.end(), "Win"), 0) << "the win sounds with the box";
    run.Run(2.0);
    EXPECT_EQ(Played(run), Clips{"Win"});
    run.Tap("NextButton");
    EXPECT_EQ(Played(run), Clips{"buttonClick"});

    // Waits for the fade and the load, then makes sure of the new level before playing it.
    run.Run(1.5);
    ASSERT_EQ(run.world().scenes().activeScene(), "Normal_02");
    run.WinByHint();
    const Clips next = Played(run);
    EXPECT_EQ(std::count(next.begin(), next.end(), "Rope"), 1) << "a new level sounds it again";
    EXPECT_EQ(Audio(run).music(), "Music") << "the music plays on across levels";
}

TEST(Sounds, ALossPlaysTheGrabFailOnceAndTheLoseWithTheBox) {
    ScreensRun run;
    run.Open("Normal:3");
    Played(run);
    run.LoseOnHazard();
    const Clips level = Played(run);
    EXPECT_EQ(std::count(level.begin(), level.end(), "Grab_Fail"), 1);
    EXPECT_EQ(std::count(level.begin(), level.end(), "Lose"), 0);
    run.Run(2.0);
    EXPECT_EQ(Played(run), Clips{"Lose"});
    run.Tap("ReplayButton");
    EXPECT_EQ(Played(run), Clips{"buttonClick"});
    run.Run(1.5);
    run.LoseOnHazard();
    const Clips again = Played(run);
    // The sound is limited to one play per attempt, so without the reset on restart this count
    // would be 0.
    EXPECT_EQ(std::count(again.begin(), again.end(), "Grab_Fail"), 1) << "cleared by the restart";
}

TEST(Sounds, TheSavedMuteFlagsAndVolumesAreOnTheBusesFromTheStart) {
    // Each case writes its saved values through a function, then lists what the two buses must
    // report.
    struct Case {
        const char* what;
        std::function<void()> save;
        bool musicMute, effectMute;
        float musicVolume, effectVolume;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"nothing saved", [] {}, false, false, 0.5f, 0.5f},
        {"both muted, own volumes",
         [] {
             engine::PlayerPrefs::SetInt(SoundControl::kMusicMuteKey, 1);
             engine::PlayerPrefs::SetInt(SoundControl::kSoundMuteKey, 1);
             engine::PlayerPrefs::SetFloat(SoundControl::kMusicVolumeKey, 0.2f);
             engine::PlayerPrefs::SetFloat(SoundControl::kSoundVolumeKey, 0.8f);
         },
         true, true, 0.2f, 0.8f},
        {"only exactly 1 mutes; volumes out of range are clamped",
         [] {
             // Any value but 1 leaves the bus on, so a flag of 2 does not mute.
             engine::PlayerPrefs::SetInt(SoundControl::kMusicMuteKey, 2);
             engine::PlayerPrefs::SetInt(SoundControl::kSoundMuteKey, 0);
             // Volumes are held between 0 and 1: 7 becomes 1 and -1 becomes 0.
             engine::PlayerPrefs::SetFloat(SoundControl::kMusicVolumeKey, 7.f);
             engine::PlayerPrefs::SetFloat(SoundControl::kSoundVolumeKey, -1.f);
         },
         false, false, 1.f, 0.f},
        {"a volume that is not a number counts as the default",
         [nan] {
             engine::PlayerPrefs::SetInt(SoundControl::kSoundMuteKey, 1);
             // Comparisons with NaN are false, so a plain range check would let it through; it has
             // to end as the default 0.5. The effect volume is not saved here and gets 0.5 as
             // well.
             engine::PlayerPrefs::SetFloat(SoundControl::kMusicVolumeKey, nan);
         },
         false, true, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensRun run;
        // Saved after the run is built but before the level opens, so the buses must pick the
        // values up on opening.
        c.save();
        run.Open("Normal:1");
        const SilentAudio& audio = Audio(run);
        EXPECT_EQ(audio.IsMute(AudioBuses::kMusic), c.musicMute);
        EXPECT_EQ(audio.IsMute(AudioBuses::kEffect), c.effectMute);
        EXPECT_FLOAT_EQ(audio.Volume(AudioBuses::kMusic), c.musicVolume);
        EXPECT_FLOAT_EQ(audio.Volume(AudioBuses::kEffect), c.effectVolume);
    }
}

}  // namespace
