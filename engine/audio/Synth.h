#pragma once
// Our small synthesiser: the game's sound clips are made from these pieces by tools/synth.cpp
// and written as 16-bit 44.1 kHz mono WAV files. Every function is deterministic (noise comes
// from a seeded generator), so running the tool twice writes the same bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::synth {

/// Samples per second of everything the synthesiser makes.
constexpr int kSampleRate = 44100;

/// Mono samples at kSampleRate, nominally in [-1, 1].
using Samples = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level in [0, 1].
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
};

/// One voice. The pitch glides exponentially from `startHz` to `endHz` while the note is held.
struct ToneDef {
    Wave wave = Wave::Sine;
    float startHz = 440.f;
    /// End of the glide in Hz; 0 keeps `startHz`.
    float endHz = 0.f;
    /// Seconds the note is held; the release comes after it.
    float duration = 0.25f;
    float amplitude = 0.5f;
    Envelope envelope;
    float vibratoHz = 0.f;
    float vibratoSemitones = 0.f;
    /// Fraction of the period a square wave is high, in (0, 1).
    float pulseWidth = 0.5f;
    /// Seed of the noise generator (noise waves only).
    std::uint32_t seed = 1;
};

/// Renders a tone: duration + release seconds long, starting and ending at zero (attack and
/// release are at least 2 ms for that).
Samples Tone(const ToneDef& def);

/// A plucked string (delay-line synthesis) that fades by 60 dB over `seconds`; `brightness` in
/// [0, 1] sets how much high end the pluck starts with.
Samples Pluck(float hz, float seconds, float amplitude, float brightness = 0.5f,
              std::uint32_t seed = 1);

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractions detune.
float MidiToHz(float note);

/// Adds `src` × `gain` into `dst` starting at `atSeconds`; `dst` grows to fit.
void MixInto(Samples& dst, const Samples& src, float atSeconds, float gain = 1.f);
/// Adds `src` × `gain` into the loop `dst` starting at `atSeconds`; whatever passes the end
/// wraps to the start, so the loop plays seamlessly. `dst` keeps its length.
void MixLooped(Samples& dst, const Samples& src, float atSeconds, float gain = 1.f);

/// One-pole low-pass filter, in place.
void LowPass(Samples& s, float cutoffHz);
/// One-pole high-pass filter, in place.
void HighPass(Samples& s, float cutoffHz);
/// Linear fade to zero over the last `seconds`, in place.
void FadeOut(Samples& s, float seconds);
/// Linear fade from zero over the first `seconds`, in place.
void FadeIn(Samples& s, float seconds);
/// Feedback echo, in place: every `delaySeconds` the sound repeats `feedback` (clamped to
/// [0, 0.95]) times softer. With `loop` the echoes wrap around, for seamless loops; otherwise
/// they stop at the end (append silence first to keep the tail).
void Echo(Samples& s, float delaySeconds, float feedback, bool loop);

/// Largest absolute sample.
float Peak(const Samples& s);
/// Root mean square level (0 for no samples).
float Rms(const Samples& s);
/// Scales the samples so the peak is `peak` (silence stays silence).
void Normalize(Samples& s, float peak);

/// A note of a sequence, placed in beats.
struct Note {
    float beat = 0.f;
    float beats = 1.f;
    /// MIDI note number.
    float midi = 60.f;
    /// Gain of the note, in [0, 1].
    float velocity = 1.f;
};

/// Makes one note: frequency in Hz, held seconds, velocity → samples.
using Instrument = std::function<Samples(float hz, float seconds, float velocity)>;

/// Tempo and length of a sequence.
struct Groove {
    float bpm = 120.f;
    /// Length in beats of the rendered loop (or of the part before the tails when not looping).
    float lengthBeats = 16.f;
    /// When set, tails past the end wrap to the start (see MixLooped).
    bool loop = true;
};

/// Renders `notes` with `instrument`. Looping sequences are exactly lengthBeats long.
Samples Sequence(const std::vector<Note>& notes, const Groove& groove,
                 const Instrument& instrument);

/// The bytes of a 16-bit PCM mono WAV file at kSampleRate; samples are clamped to [-1, 1].
std::vector<std::uint8_t> EncodeWav(const Samples& s);
/// Writes EncodeWav(s) to `path`; false with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, const Samples& s, std::string& error);

}  // namespace engine::synth
