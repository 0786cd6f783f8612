// Writes the game's sound clips as WAV files: `synth [DIR]` (default assets/sounds). Every clip
// is made here from tones, plucks and noise, so the output is the same on every run.
#include "engine/audio/Synth.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace engine::synth;

namespace {

// A decaying sine with a few soft partials: the melody voice and the chimes.
Samples Bell(float hz, float seconds, float amp, float brightness = 0.3f) {
    ToneDef base;
    base.startHz = hz;
    base.duration = seconds;
    base.amplitude = amp;
    base.envelope = {0.004f, seconds, 0.f, 0.f};
    Samples out = Tone(base);
    ToneDef partial = base;
    partial.startHz = hz * 2.f;
    partial.amplitude = amp * brightness;
    partial.duration = seconds * 0.5f;
    partial.envelope.decay = partial.duration;
    MixInto(out, Tone(partial), 0.f);
    partial.startHz = hz * 4.02f;
    partial.amplitude = amp * brightness * 0.35f;
    partial.duration = seconds * 0.2f;
    partial.envelope.decay = partial.duration;
    MixInto(out, Tone(partial), 0.f);
    return out;
}

Samples Silence(float seconds) {
    return Samples(static_cast<std::size_t>(seconds * kSampleRate), 0.f);
}

// Lengthens `s` by `seconds` of silence: room for an echo or a tail.
void AppendSilence(Samples& s, float seconds) {
    s.resize(s.size() + static_cast<std::size_t>(seconds * kSampleRate), 0.f);
}

// Noise through a band between `lowHz` and `highHz`, shaped by `env`.
Samples NoiseBurst(float seconds, float amp, Envelope env, float lowHz, float highHz,
                   std::uint32_t seed) {
    ToneDef n;
    n.wave = Wave::Noise;
    n.duration = seconds;
    n.amplitude = amp;
    n.envelope = env;
    n.seed = seed;
    Samples s = Tone(n);
    // Two passes of each one-pole filter: a band steep enough to take the hiss off.
    for (int pass = 0; pass < 2; ++pass) {
        HighPass(s, lowHz);
        LowPass(s, highHz);
    }
    return s;
}

// ---- The music loop: 8 bars of C G Am F at 120 bpm, 16 s. -------------------------------

constexpr float kBpm = 120.f;
constexpr float kLoopBeats = 32.f;

struct Chord {
    float bass;
    std::vector<float> notes;
};

const std::vector<Chord>& Progression() {
    static const std::vector<Chord> chords = {
        {36, {60, 64, 67}},  // C
        {43, {59, 62, 67}},  // G
        {45, {57, 60, 64}},  // Am
        {41, {57, 60, 65}},  // F
    };
    return chords;
}

Samples MusicBass() {
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const float root = Progression()[bar % 4].bass;
        const float b = bar * 4.f;
        notes.push_back({b + 0.f, 0.9f, root, 1.f});
        notes.push_back({b + 1.5f, 0.4f, root, 0.7f});
        notes.push_back({b + 2.f, 0.9f, root, 0.9f});
        notes.push_back({b + 3.f, 0.4f, root + 7.f, 0.7f});
        notes.push_back({b + 3.5f, 0.4f, root + 12.f, 0.7f});
    }
    auto bass = [](float hz, float seconds, float velocity) {
        ToneDef t;
        t.wave = Wave::Triangle;
        t.startHz = hz;
        t.duration = seconds;
        t.amplitude = 0.6f * velocity;
        t.envelope = {0.012f, 0.12f, 0.6f, 0.06f};
        Samples s = Tone(t);
        t.wave = Wave::Sine;
        t.amplitude = 0.5f * velocity;
        MixInto(s, Tone(t), 0.f);
        return s;
    };
    Samples s = Sequence(notes, {kBpm, kLoopBeats, true}, bass);
    LowPass(s, 900.f);
    return s;
}

// Off-beat strums of a plucked string, a little apart like a strummed ukulele.
Samples MusicStrums() {
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& chord = Progression()[bar % 4];
        for (int beat = 0; beat < 4; ++beat) {
            const float at = bar * 4.f + beat + 0.5f;
            for (std::size_t k = 0; k < chord.notes.size(); ++k)
                notes.push_back({at + 0.03f * static_cast<float>(k), 0.45f, chord.notes[k],
                                 beat % 2 ? 0.8f : 1.f});
        }
    }
    std::uint32_t seed = 11;
    auto pluck = [&seed](float hz, float seconds, float velocity) {
        return Pluck(hz, seconds + 0.25f, 0.5f * velocity, 0.35f, seed++);
    };
    Samples s = Sequence(notes, {kBpm, kLoopBeats, true}, pluck);
    LowPass(s, 4000.f);
    return s;
}

// A quiet sustained chord per bar that fills the gaps between strums.
Samples MusicPad() {
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar)
        for (float n : Progression()[bar % 4].notes) notes.push_back({bar * 4.f, 4.f, n, 1.f});
    auto pad = [](float hz, float seconds, float velocity) {
        ToneDef t;
        t.wave = Wave::Saw;
        t.startHz = hz;
        t.duration = seconds - 0.3f;
        t.amplitude = 0.3f * velocity;
        t.envelope = {0.35f, 0.5f, 0.7f, 0.5f};
        t.vibratoHz = 4.5f;
        t.vibratoSemitones = 0.06f;
        return Tone(t);
    };
    Samples s = Sequence(notes, {kBpm, kLoopBeats, true}, pad);
    LowPass(s, 1400.f);
    LowPass(s, 1400.f);
    return s;
}

Samples MusicMelody() {
    // (beat, beats, MIDI note)
    const std::vector<Note> notes = {
        {0, .5f, 76},     {.5f, .5f, 79},   {1, 1, 84},       {2, .5f, 79},     {2.5f, .5f, 76},
        {3, 1, 79},       {4, .5f, 74},     {4.5f, .5f, 79},  {5, 1, 83},       {6, .5f, 81},
        {6.5f, .5f, 79},  {7, 1, 74},       {8, .5f, 72},     {8.5f, .5f, 76},  {9, 1, 81},
        {10, .5f, 79},    {10.5f, .5f, 76}, {11, 1, 72},      {12, .5f, 69},    {12.5f, .5f, 72},
        {13, 1, 77},      {14, .5f, 76},    {14.5f, .5f, 74}, {15, 1, 79},      {16, .5f, 76},
        {16.5f, .5f, 79}, {17, .5f, 84},    {17.5f, .5f, 86}, {18, 1, 88},      {19, .5f, 86},
        {19.5f, .5f, 84}, {20, 1, 83},      {21, .5f, 79},    {21.5f, .5f, 81}, {22, 1, 83},
        {23, 1, 86},      {24, .5f, 84},    {24.5f, .5f, 83}, {25, 1, 81},      {26, .5f, 76},
        {26.5f, .5f, 79}, {27, 1, 81},      {28, .5f, 81},    {28.5f, .5f, 79}, {29, .5f, 77},
        {29.5f, .5f, 76}, {30, .5f, 74},    {30.5f, .5f, 76}, {31, .5f, 79},
    };
    auto voice = [](float hz, float seconds, float velocity) {
        return Bell(hz, seconds + 0.35f, 0.5f * velocity, 0.25f);
    };
    Samples s = Sequence(notes, {kBpm, kLoopBeats, true}, voice);
    Echo(s, 0.375f, 0.28f, true);  // a dotted-eighth echo
    return s;
}

Samples MusicDrums() {
    const float spb = 60.f / kBpm;
    Samples s = Silence(kLoopBeats * spb);
    ToneDef kick;
    kick.startHz = 140.f;
    kick.endHz = 48.f;
    kick.duration = 0.16f;
    kick.amplitude = 0.9f;
    kick.envelope = {0.003f, 0.16f, 0.f, 0.f};
    const Samples kickSound = Tone(kick);
    const Samples hat = NoiseBurst(0.04f, 0.5f, {0.001f, 0.04f, 0.f, 0.f}, 7000.f, 14000.f, 5);
    const Samples snare = NoiseBurst(0.14f, 0.7f, {0.002f, 0.14f, 0.f, 0.f}, 1200.f, 5000.f, 9);
    for (int beat = 0; beat < static_cast<int>(kLoopBeats); ++beat) {
        if (beat % 2 == 0) MixLooped(s, kickSound, beat * spb, 0.7f);
        if (beat % 2 == 1) MixLooped(s, snare, beat * spb, 0.22f);
        MixLooped(s, hat, (beat + 0.5f) * spb, 0.14f);
    }
    return s;
}

Samples Music() {
    Samples mix = MusicBass();
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] *= 0.55f;
    MixLooped(mix, MusicStrums(), 0.f, 1.f);
    MixLooped(mix, MusicPad(), 0.f, 0.18f);
    MixLooped(mix, MusicMelody(), 0.f, 0.42f);
    MixLooped(mix, MusicDrums(), 0.f, 0.6f);
    LowPass(mix, 9000.f);  // warm, never hissy
    return mix;
}

// ---- Effects. ------------------------------------------------------------------------------

// The arm stretching: a filtered noise "zip" rising with a soft tone under it.
Samples Rope() {
    ToneDef t;
    t.wave = Wave::Saw;
    t.startHz = 180.f;
    t.endHz = 720.f;
    t.duration = 0.22f;
    t.amplitude = 0.35f;
    t.envelope = {0.02f, 0.15f, 0.5f, 0.08f};
    Samples s = Tone(t);
    LowPass(s, 2500.f);
    Samples zip = NoiseBurst(0.22f, 0.8f, {0.03f, 0.12f, 0.5f, 0.08f}, 1500.f, 4000.f, 21);
    // A fast flutter makes the noise sound like a stretched band.
    for (std::size_t i = 0; i < zip.size(); ++i) {
        const float tsec = static_cast<float>(i) / kSampleRate;
        zip[i] *= 0.6f + 0.4f * std::sin(6.2831853f * (30.f + 60.f * tsec) * tsec);
    }
    MixInto(s, zip, 0.f, 0.5f);
    LowPass(s, 6000.f);
    LowPass(s, 6000.f);
    return s;
}

Samples GrabWin() {
    Samples s;
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) MixInto(s, Bell(MidiToHz(notes[i]), 0.45f, 0.5f, 0.4f), 0.06f * i);
    AppendSilence(s, 0.25f);  // room for the echo
    Echo(s, 0.09f, 0.2f, false);
    return s;
}

Samples GrabFail() {
    ToneDef t;
    t.wave = Wave::Square;
    t.pulseWidth = 0.3f;
    t.startHz = MidiToHz(64);
    t.endHz = MidiToHz(55);
    t.duration = 0.22f;
    t.amplitude = 0.4f;
    t.envelope = {0.006f, 0.1f, 0.5f, 0.1f};
    Samples s = Tone(t);
    LowPass(s, 1500.f);
    LowPass(s, 1500.f);
    return s;
}

// Fanfare: a quick rising arpeggio, then the tonic held over a strummed chord.
Samples Win() {
    Samples s;
    const float run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) MixInto(s, Bell(MidiToHz(run[i]), 0.4f, 0.45f, 0.35f), 0.12f * i);
    MixInto(s, Bell(MidiToHz(84), 1.3f, 0.55f, 0.3f), 0.36f);
    MixInto(s, Bell(MidiToHz(88), 1.1f, 0.25f, 0.2f), 0.38f);
    const float chord[] = {48, 60, 64, 67};
    Samples strum;
    for (int i = 0; i < 4; ++i)
        MixInto(strum, Pluck(MidiToHz(chord[i]), 1.4f, 0.35f, 0.45f, 31 + i), 0.025f * i);
    LowPass(strum, 5000.f);  // the pluck's first burst is all hiss above that
    LowPass(strum, 5000.f);
    MixInto(s, strum, 0.36f);
    AppendSilence(s, 0.4f);  // room for the echo
    Echo(s, 0.15f, 0.2f, false);
    return s;
}

// A gentle falling "aww": two soft notes sliding down, no harshness.
Samples Lose() {
    Samples s;
    const float notes[][2] = {{67, 66}, {64, 60}};
    for (int i = 0; i < 2; ++i) {
        ToneDef t;
        t.wave = Wave::Triangle;
        t.startHz = MidiToHz(notes[i][0]);
        t.endHz = MidiToHz(notes[i][1]);
        t.duration = i == 0 ? 0.3f : 0.6f;
        t.amplitude = 0.45f;
        t.envelope = {0.03f, 0.2f, 0.7f, 0.35f};
        t.vibratoHz = 5.f;
        t.vibratoSemitones = i == 0 ? 0.f : 0.15f;
        MixInto(s, Tone(t), 0.38f * i);
    }
    LowPass(s, 1800.f);
    return s;
}

// Collecting loot: a bright two-note "ding-ding".
Samples Correct() {
    Samples s;
    MixInto(s, Bell(MidiToHz(88), 0.35f, 0.5f, 0.3f), 0.f);
    MixInto(s, Bell(MidiToHz(95), 0.5f, 0.5f, 0.3f), 0.08f);
    return s;
}

Samples ButtonClick() {
    ToneDef t;
    t.startHz = 1400.f;
    t.endHz = 700.f;
    t.duration = 0.035f;
    t.amplitude = 0.6f;
    t.envelope = {0.001f, 0.035f, 0.f, 0.f};
    Samples s = Tone(t);
    MixInto(s, NoiseBurst(0.012f, 0.5f, {0.0005f, 0.012f, 0.f, 0.f}, 2500.f, 9000.f, 41), 0.f,
            0.4f);
    AppendSilence(s, 0.02f);
    return s;
}

// A booster button: a rising two-step blip, rounder than the plain click.
Samples BoosterClick() {
    Samples s;
    const float notes[] = {76, 83};
    for (int i = 0; i < 2; ++i) {
        ToneDef t;
        t.wave = Wave::Triangle;
        t.startHz = MidiToHz(notes[i]);
        t.duration = 0.05f;
        t.amplitude = 0.35f;
        t.envelope = {0.002f, 0.04f, 0.4f, 0.05f};
        Samples n = Tone(t);
        LowPass(n, 3000.f);
        LowPass(n, 3000.f);
        MixInto(s, n, 0.055f * i);
    }
    return s;
}

// One pin of the spin wheel passing the pointer: a short wooden tick.
Samples PinSpinner() {
    ToneDef t;
    t.startHz = 2100.f;
    t.endHz = 1500.f;
    t.duration = 0.03f;
    t.amplitude = 0.5f;
    t.envelope = {0.0005f, 0.03f, 0.f, 0.f};
    Samples s = Tone(t);
    MixInto(s, NoiseBurst(0.02f, 0.6f, {0.0005f, 0.02f, 0.f, 0.f}, 1500.f, 5000.f, 51), 0.f, 0.5f);
    AppendSilence(s, 0.015f);
    return s;
}

// A coin: two quick high notes and a few sparkles after them.
Samples JackpotCoin() {
    Samples s;
    MixInto(s, Bell(MidiToHz(83), 0.09f, 0.45f, 0.5f), 0.f);
    MixInto(s, Bell(MidiToHz(88), 0.5f, 0.5f, 0.5f), 0.07f);
    const float sparkles[] = {88, 91, 95, 93, 100};
    for (int i = 0; i < 5; ++i)
        MixInto(s, Bell(MidiToHz(sparkles[i]), 0.18f, 0.18f, 0.1f), 0.14f + 0.05f * i);
    return s;
}

struct Clip {
    const char* name;
    std::function<Samples()> make;
    /// Loudest sample; sustained or buzzy clips get less so that every clip sounds about as
    /// loud as the others.
    float peak;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/sounds";
    // Peaks stay below 0.9: headroom for the mixer adding clips together.
    const Clip clips[] = {
        {"Music", Music, 0.8f},
        {"Rope", Rope, 0.7f},
        {"Grab_Win", GrabWin, 0.8f},
        {"Grab_Fail", GrabFail, 0.5f},
        {"Win", Win, 0.85f},
        {"Lose", Lose, 0.6f},
        {"correct", Correct, 0.75f},
        {"buttonClick", ButtonClick, 0.6f},
        {"boosterClick", BoosterClick, 0.55f},
        {"pin_spinner", PinSpinner, 0.6f},
        {"JackpotCoin", JackpotCoin, 0.75f},
    };
    for (const Clip& clip : clips) {
        Samples s = clip.make();
        Normalize(s, clip.peak);
        // The music loops seamlessly on its own; the fades only keep its first start and its
        // final stop from clicking.
        FadeIn(s, 0.002f);
        FadeOut(s, 0.01f);
        const std::string path = dir + "/" + clip.name + ".wav";
        std::string error;
        if (!WriteWav(path, s, error)) {
            std::fprintf(stderr, "synth: %s\n", error.c_str());
            return 1;
        }
        std::printf("%-14s %6.2f s  peak %.2f  rms %.3f\n", clip.name,
                    static_cast<double>(s.size()) / kSampleRate, Peak(s), Rms(s));
    }
    return 0;
}
