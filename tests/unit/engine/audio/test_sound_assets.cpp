// The clips the game plays exist under assets/sounds, and every clip there loads as WAV and
// sounds clean: headroom below clipping and a short fade at either end.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(ZORVIK_SOURCE_DIR) / "assets" / "sounds";

// Every clip name the game's sound controller plays (its clip-name constants, plus the
// booster button's click).
const char* const kGameClips[] = {
    "Music",   "Grab_Win",    "Grab_Fail",   "Win",         "Lose",         "Rope",
    "correct", "buttonClick", "pin_spinner", "JackpotCoin", "boosterClick",
};

}  // namespace

TEST(SoundAssets, EveryGameClipIsShipped) {
    for (const char* name : kGameClips)
        EXPECT_TRUE(fs::is_regular_file(kSounds / (std::string(name) + ".wav"))) << name;
}

// Every clip in the folder, named by the game or not: a clip that clips or clicks is heard.
TEST(SoundAssets, EveryShippedClipIsACleanMonoWavThatNeitherClipsNorClicks) {
    std::uintmax_t total = 0;
    int clips = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++clips;
        total += fs::file_size(entry.path());

        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &spec, &data, &bytes), nullptr)
            << SDL_GetError();
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_EQ(spec.channels, 1);
        EXPECT_TRUE(spec.freq == 22050 || spec.freq == 44100) << spec.freq;
        const auto* samples = reinterpret_cast<const std::int16_t*>(data);
        const std::size_t n = bytes / 2;
        ASSERT_GT(n, 100u);
        int peak = 0;
        for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        // Headroom below full scale for the mixer adding clips together.
        EXPECT_LE(peak, int(0.9 * 32767));
        EXPECT_GE(peak, int(0.3 * 32767));  // not silent either
        EXPECT_LT(std::abs(int(samples[0])), 330);
        EXPECT_LT(std::abs(int(samples[n - 1])), 330);
        // A short fade at both ends: no faster than from silence to full scale in a
        // millisecond, so neither end jumps.
        const std::size_t ms = std::size_t(spec.freq) / 1000;
        for (std::size_t i = 0; i < ms && i < n; ++i) {
            const int ramp = int(32767.0 * double(i + 1) / double(ms));
            EXPECT_LE(std::abs(int(samples[i])), ramp) << "sample " << i << " of the start";
            EXPECT_LE(std::abs(int(samples[n - 1 - i])), ramp) << "sample " << i << " from the end";
        }
        SDL_FreeWAV(data);
    }
    EXPECT_GE(clips, int(std::size(kGameClips)));
    EXPECT_LT(total, 3u * 1024 * 1024);
}
