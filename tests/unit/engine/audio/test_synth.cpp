// The synthesiser: the WAV bytes it writes, and that the same recipe always gives the same
// sound with clean edges.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/audio/Synth.h"
#include "tests/support/TempDir.h"

using namespace engine::synth;

namespace {

// Takes encoded WAV bytes apart again to check the header and samples, then tests file writing,
// repeatability, quiet edges and looping. The small readers join little-endian bytes by hand, so
// the result does not depend on the machine's byte order. None of them checks its position, so a
// test must confirm the buffer's size first. In U32 the top byte is made unsigned before the
// shift, because 128 or more shifted by 24 would reach the sign bit of an int.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Samples follow the 44-byte header at two bytes each, so sample 3 starts at byte 50. The cast
// restores the sign: 0x8001 reads as -32767.
std::int16_t Sample(const std::vector<std::uint8_t>& b, std::size_t i) {
    return static_cast<std::int16_t>(U16(b, 44 + 2 * i));
}
// Tags have no terminating zero, so the length is given.
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

}  // namespace

TEST(Synth, WavHeaderDescribes16BitMonoPcm) {
    const Samples s = {0.f, 0.5f, -0.5f, 1.5f, -1.5f};
    const std::vector<std::uint8_t> b = EncodeWav(s);
    ASSERT_EQ(b.size(), 44u + 2 * s.size());
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 54 bytes in all give 46.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1);  // PCM
    EXPECT_EQ(U16(b, 22), 1);  // mono
    EXPECT_EQ(U32(b, 24), static_cast<std::uint32_t>(kSampleRate));
    // Bytes per second: one channel of two-byte samples.
    EXPECT_EQ(U32(b, 28), static_cast<std::uint32_t>(kSampleRate * 2));
    EXPECT_EQ(U16(b, 32), 2);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 2 * s.size());
    // Quantised, and out-of-range samples clamped instead of wrapping around.
    EXPECT_EQ(Sample(b, 0), 0);
    // 0.5 * 32767 is 16383.5, so this expects rounding away from zero; cutting off the fraction
    // would give 16383.
    EXPECT_EQ(Sample(b, 1), 16384);
    EXPECT_EQ(Sample(b, 2), -16384);
    EXPECT_EQ(Sample(b, 3), 32767);
    EXPECT_EQ(Sample(b, 4), -32767);
}

TEST(Synth, WriteWavWritesTheBytesOrReportsThePath) {
    test_support::TempDir dir;
    const Samples s = {0.1f, -0.1f};
    const std::string path = (dir.path() / "a.wav").string();
    std::string err;
    ASSERT_TRUE(WriteWav(path, s, err)) << err;
    std::ifstream f(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(bytes, EncodeWav(s));

    // The parent folder does not exist, and WriteWav is expected to fail, not create it.
    const std::string bad = (dir.path() / "missing" / "a.wav").string();
    EXPECT_FALSE(WriteWav(bad, s, err));
    EXPECT_EQ(err, "cannot write " + bad);
}

TEST(Synth, SameRecipeSameBytes) {
    ToneDef noise;
    noise.wave = Wave::Noise;
    noise.duration = 0.05f;
    noise.seed = 7;
    EXPECT_EQ(EncodeWav(Tone(noise)), EncodeWav(Tone(noise)));
    EXPECT_EQ(EncodeWav(Pluck(220.f, 0.1f, 0.5f, 0.5f, 3)),
              EncodeWav(Pluck(220.f, 0.1f, 0.5f, 0.5f, 3)));
    // Only the seed differs, so any change in the bytes comes from it.
    ToneDef other = noise;
    other.seed = 8;
    EXPECT_NE(EncodeWav(Tone(noise)), EncodeWav(Tone(other)));
}

TEST(Synth, TonesStartAndEndAtZero) {
    // Square waves at full level are where a missing attack or release would click.
    for (float edge : {0.f, 0.01f}) {
        ToneDef t;
        t.wave = Wave::Square;
        t.startHz = 300.f;
        t.duration = 0.1f;
        t.amplitude = 0.8f;
        // With edge 0 the recipe asks for no fade, yet the same limits apply below, so Tone has to
        // soften the ends itself.
        t.envelope = {edge, 0.f, 1.f, edge};
        const Samples s = Tone(t);
        ASSERT_GT(s.size(), 10u);
        EXPECT_EQ(s.front(), 0.f) << edge;
        EXPECT_LT(std::abs(s.back()), 0.02f) << edge;
        // The fades must not eat up the level in between.
        EXPECT_NEAR(Peak(s), 0.8f, 0.1f) << edge;
    }
    const Samples p = Pluck(440.f, 0.2f, 0.8f);
    EXPECT_EQ(p.front(), 0.f);
    EXPECT_LT(std::abs(p.back()), 0.01f);
}

TEST(Synth, LoopedSequenceIsExactlyItsLengthAndWrapsTails) {
    // 4 beats at 120 bpm = 2 s; a note on the last beat rings past the end into the start.
    auto instrument = [](float hz, float seconds, float velocity) {
        // Ignores pitch and length and gives a constant level, so each spot in the mix reads as a
        // plain number.
        return Samples(static_cast<std::size_t>(kSampleRate), velocity);  // 1 s of DC
    };
    // Beat 3.5 at half a second per beat starts at 1.75 s and sounds until 2.75 s. The loop ends
    // at 2 s, so the last 0.75 s land at its start.
    const Samples loop = Sequence({{3.5f, 1.f, 60.f, 0.5f}}, {120.f, 4.f, true}, instrument);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(2 * kSampleRate));
    EXPECT_EQ(loop[0], 0.5f);                    // wrapped tail
    EXPECT_EQ(loop[kSampleRate * 8 / 10], 0.f);  // after the tail ends (0.75 s)
    EXPECT_EQ(loop[loop.size() - 1], 0.5f);      // the note itself
    const Samples once = Sequence({{3.5f, 1.f, 60.f, 0.5f}}, {120.f, 4.f, false}, instrument);
    // Without looping the tail lengthens the result, 1.75 s + 1 s, and the start stays silent.
    EXPECT_EQ(once.size(), static_cast<std::size_t>(2.75 * kSampleRate));
    EXPECT_EQ(once[0], 0.f);
}
