// The clips the game plays exist under assets/sounds, load as WAV, and sound clean: headroom
// below clipping and no jump at either end.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

TEST(SoundAssets, EveryGameClipIsACleanMonoWav) {
    std::uintmax_t total = 0;
    for (const char* name : kGameClips) {
        SCOPED_TRACE(name);
        const fs::path path = kSounds / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        total += fs::file_size(path);

        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &data, &bytes), nullptr) << SDL_GetError();
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_EQ(spec.channels, 1);
        EXPECT_TRUE(spec.freq == 22050 || spec.freq == 44100) << spec.freq;
        const auto* samples = reinterpret_cast<const std::int16_t*>(data);
        const std::size_t n = bytes / 2;
        ASSERT_GT(n, 100u);
        int peak = 0;
        for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_LE(peak, int(0.9 * 32767));
        EXPECT_GE(peak, int(0.3 * 32767));  // not silent either
        EXPECT_LT(std::abs(int(samples[0])), 330);
        EXPECT_LT(std::abs(int(samples[n - 1])), 330);
        SDL_FreeWAV(data);
    }
    EXPECT_LT(total, 3u * 1024 * 1024);
}
