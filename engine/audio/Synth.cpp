/*
 * Builds sound clips in memory as float samples and encodes them as 16-bit mono WAV. Tone and
 * Pluck make single notes; Sequence asks an instrument callback for one voice per note and mixes
 * the voices into a track, wrapped round when it loops. Filters, fades, Echo and Normalize then
 * change a buffer in place. Samples may go beyond [-1, 1] while mixing; EncodeWav clips them, so
 * Normalize belongs before it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Shortest attack and release of a tone.
constexpr float kMinEdgeSeconds = 0.002f;

// Small, fast and seedable: the clips must come out the same on every machine.
struct NoiseGen {
    std::uint32_t state;
    // Zero is a fixed point of the shifts and xors below and would give a constant, so seed 0 is
    // swapped for another value.
    explicit NoiseGen(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Scales the 32-bit state to about -1 to 1; a state of 2^31 gives 0.
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

int SamplesFor(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate)));
}

// Band-limited step correction: takes the worst of the aliasing off saw and square edges.
float PolyBlep(double t, double dt) {
    // `t` is the phase in [0, 1) and `dt` its step per sample. The correction is nonzero only
    // within one step of the wrap: it climbs from 0 to 1 just before and goes from -1 back to 0
    // just after. Subtracted from a saw, it brings both sides of the jump from 1 to -1 to meet at
    // 0.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.f;
}

float Oscillator(Wave wave, double phase, double dt, float pulseWidth, NoiseGen& noise) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Triangle:
            // Starts at 1, reaches -1 at phase 0.5 and climbs back.
            return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt);
        case Wave::Square: {
            float v = phase < pulseWidth ? 1.f : -1.f;
            v += PolyBlep(phase, dt);
            // The falling edge lies at phase `pulseWidth`, so the phase is shifted to put that
            // edge at 0: width 0.25 at phase 0.25 gives 0.
            v -= PolyBlep(std::fmod(phase + 1.0 - pulseWidth, 1.0), dt);
            return v;
        }
        case Wave::Noise:
            return noise.Next();
    }
    return 0.f;
}

// Attack, decay and sustain: the level `t` seconds into a note that is still held.
float HeldLevel(const Envelope& e, float t) {
    // A zero attack or decay fails its comparison, so neither division sees a zero.
    if (t < e.attack) return t / e.attack;
    const float d = t - e.attack;
    // Falls in a straight line from 1 to the sustain level: with sustain 0.6, halfway through the
    // decay is 0.8.
    if (d < e.decay) return 1.f + (e.sustain - 1.f) * (d / e.decay);
    return e.sustain;
}

// The release starts from wherever the held part got to, so a short note does not jump.
float EnvelopeLevel(const Envelope& e, float t, float held) {
    if (t < held) return HeldLevel(e, t);
    // A note held 0.05 s with a 0.1 s attack has reached 0.5, and its release fades from there.
    return HeldLevel(e, held) * std::max(0.f, 1.f - (t - held) / e.release);
}

// Low byte first, as WAV requires, whatever the byte order of the machine.
void Store16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Store32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void StoreTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

Samples Tone(const ToneDef& def) {
    // A tone that jumped in or out at full level would click.
    Envelope env = def.envelope;
    env.attack = std::max(env.attack, kMinEdgeSeconds);
    env.release = std::max(env.release, kMinEdgeSeconds);
    const int held = SamplesFor(def.duration);
    // The release is added after `duration`, so the clip is longer than the note is held.
    const int total = held + SamplesFor(env.release);
    Samples out(static_cast<std::size_t>(total), 0.f);
    NoiseGen noise(def.seed);
    const double startHz = std::max(1.f, def.startHz);
    // An end pitch of 0 or less means no glide.
    const double endHz = def.endHz > 0.f ? def.endHz : startHz;
    const float heldSeconds = static_cast<float>(held) / kSampleRate;
    double phase = 0.0;
    for (int i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Stays at 1 through the release, which therefore keeps the end pitch.
        const double glide = held > 0 ? std::min(1.0, static_cast<double>(i) / held) : 1.0;
        // Glides by ratio, so equal times cover equal musical intervals: from 200 to 800 Hz the
        // midpoint is 400, not 500.
        double hz = startHz * std::pow(endHz / startHz, glide);
        if (def.vibratoHz > 0.f && def.vibratoSemitones != 0.f)
            hz *= std::pow(2.0, def.vibratoSemitones / 12.0 * std::sin(kTwoPi * def.vibratoHz * t));
        const double dt = hz / kSampleRate;
        const float v = Oscillator(def.wave, phase, dt, def.pulseWidth, noise);
        out[static_cast<std::size_t>(i)] = v * def.amplitude * EnvelopeLevel(env, t, heldSeconds);
        // The phase is accumulated, not computed from `t`, so a changing pitch bends the wave
        // without a jump. Wrapping keeps it in the [0, 1) range Oscillator works with.
        phase += dt;
        phase -= std::floor(phase);
    }
    return out;
}

// Plucked string made from a delay line one period long: noise goes round it, averaged and
// weakened at every pass, so its repetition is heard as pitch. `loss` is chosen so that all passes
// within `seconds` multiply to about 10^-3, a fall of 60 dB, apart from what the averaging takes.
Samples Pluck(float hz, float seconds, float amplitude, float brightness, std::uint32_t seed) {
    const int total = SamplesFor(seconds);
    // At least two entries, so the averaging below has a neighbour to use.
    const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / std::max(hz, 1.f))));
    NoiseGen noise(seed);
    // The excitation: noise, smoothed more the darker the pluck should be.
    std::vector<float> line(static_cast<std::size_t>(period));
    // Runs from 0.1 for the darkest pluck to 1, where the noise passes unsmoothed.
    const float follow = 0.1f + 0.9f * std::clamp(brightness, 0.f, 1.f);
    float prev = 0.f;
    for (float& v : line) {
        prev += (noise.Next() - prev) * follow;
        v = prev;
    }
    // Remove the excitation's offset so the string rings around zero.
    float mean = 0.f;
    for (float v : line) mean += v;
    mean /= static_cast<float>(period);
    for (float& v : line) v -= mean;
    // Each line entry is rewritten once per period, so the loss is per period.
    const float loss = std::pow(
        10.f, -3.f * static_cast<float>(period) / (std::max(seconds, 0.01f) * kSampleRate));
    Samples out(static_cast<std::size_t>(total), 0.f);
    std::size_t pos = 0;
    for (int i = 0; i < total; ++i) {
        const std::size_t next = (pos + 1) % line.size();
        const float v = line[pos];
        out[static_cast<std::size_t>(i)] = v * amplitude;
        // Averaging neighbours dulls the string as it rings; `loss` sets how fast it fades.
        line[pos] = 0.5f * (v + line[next]) * loss;
        pos = next;
    }
    // Short fades so the note neither starts nor ends on a jump.
    FadeIn(out, std::min(0.002f, seconds * 0.25f));
    // Fade lengths are capped by a share of the note, so on very short notes the two do not
    // overlap.
    FadeOut(out, std::min(0.01f, seconds * 0.5f));
    return out;
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 is 880 Hz.
float MidiToHz(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

void MixInto(Samples& dst, const Samples& src, float atSeconds, float gain) {
    const std::size_t start = static_cast<std::size_t>(SamplesFor(std::max(0.f, atSeconds)));
    // Grows the target to fit the whole voice, so a tail past the end is kept.
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void MixLooped(Samples& dst, const Samples& src, float atSeconds, float gain) {
    if (dst.empty()) return;
    const std::size_t n = dst.size();
    // The length of `dst` never changes: with 4 samples and a start at 3, the second source sample
    // lands on index 0. A source longer than the loop goes round again.
    std::size_t at = static_cast<std::size_t>(SamplesFor(std::max(0.f, atSeconds))) % n;
    for (float v : src) {
        dst[at] += v * gain;
        if (++at == n) at = 0;
    }
}

void LowPass(Samples& s, float cutoffHz) {
    // Share of the distance to the input covered per sample; it nears 1, which is no filtering, as
    // the cutoff rises.
    const float a = 1.f - std::exp(static_cast<float>(-kTwoPi) * cutoffHz / kSampleRate);
    float y = 0.f;
    for (float& v : s) {
        y += a * (v - y);
        v = y;
    }
}

void HighPass(Samples& s, float cutoffHz) {
    const float a = std::exp(static_cast<float>(-kTwoPi) * cutoffHz / kSampleRate);
    float prevIn = 0.f, prevOut = 0.f;
    for (float& v : s) {
        // Only changes of the input get through; a constant input decays towards 0.
        const float out = a * (prevOut + v - prevIn);
        prevIn = v;
        prevOut = out;
        v = out;
    }
}

void FadeOut(Samples& s, float seconds) {
    // Limited to the buffer's length. With n = 4 the last four samples are scaled by 0.75, 0.5,
    // 0.25 and 0.
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(SamplesFor(seconds)));
    for (std::size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeIn(Samples& s, float seconds) {
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(SamplesFor(seconds)));
    // The mirror of FadeOut: the very first sample becomes 0.
    for (std::size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Echo(Samples& s, float delaySeconds, float feedback, bool loop) {
    const std::size_t delay = static_cast<std::size_t>(SamplesFor(delaySeconds));
    if (delay == 0 || s.empty()) return;
    // Kept below 1 so that the repeats die away.
    feedback = std::clamp(feedback, 0.f, 0.95f);
    if (!loop) {
        // Going forward in place, it reads samples that already hold earlier echoes: feedback 0.5
        // repeats a click at 0.5, 0.25, 0.125 and so on. The buffer does not grow, so echoes past
        // its end are cut.
        for (std::size_t i = delay; i < s.size(); ++i) s[i] += s[i - delay] * feedback;
        return;
    }
    // Two passes around the loop let the echoes of the end reach the start.
    const std::size_t n = s.size();
    // Echoes gather in their own buffer so `s` stays dry while it is read. Adding n before
    // subtracting `delay % n` keeps the unsigned index from going below zero, even for a delay
    // longer than the loop.
    Samples wet(n, 0.f);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i)
            wet[i] = (s[(i + n - delay % n) % n] + wet[(i + n - delay % n) % n]) * feedback;
    for (std::size_t i = 0; i < n; ++i) s[i] += wet[i];
}

float Peak(const Samples& s) {
    float p = 0.f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

float Rms(const Samples& s) {
    if (s.empty()) return 0.f;
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void Normalize(Samples& s, float peak) {
    const float p = Peak(s);
    // Silence has no peak to scale from and is left as it is.
    if (p <= 0.f) return;
    // Quiet clips are raised as well as loud ones lowered: a peak of 0.5 brought to 0.9 gives a
    // gain of 1.8.
    const float k = peak / p;
    for (float& v : s) v *= k;
}

Samples Sequence(const std::vector<Note>& notes, const Groove& groove,
                 const Instrument& instrument) {
    // At 120 bpm a beat lasts 0.5 s, so a note on beat 3 starts at 1.5 s. `bpm` must not be 0.
    const float secondsPerBeat = 60.f / groove.bpm;
    Samples out(static_cast<std::size_t>(SamplesFor(groove.lengthBeats * secondsPerBeat)), 0.f);
    for (const Note& n : notes) {
        const float at = n.beat * secondsPerBeat;
        // The voice may outlast its beats, as a Tone does with its release; a loop carries that
        // tail to the start, otherwise the track grows.
        const Samples voice = instrument(MidiToHz(n.midi), n.beats * secondsPerBeat, n.velocity);
        if (groove.loop)
            MixLooped(out, voice, at);
        else
            MixInto(out, voice, at);
    }
    return out;
}

std::vector<std::uint8_t> EncodeWav(const Samples& s) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    StoreTag(out, "RIFF");
    // Counts everything after this field: the other 36 header bytes and the samples.
    Store32(out, 36 + dataBytes);
    StoreTag(out, "WAVE");
    StoreTag(out, "fmt ");
    Store32(out, 16);  // size of the format chunk
    Store16(out, 1);   // integer PCM
    Store16(out, 1);   // mono
    Store32(out, kSampleRate);
    Store32(out, kSampleRate * 2);  // bytes per second
    Store16(out, 2);                // bytes per frame
    Store16(out, 16);               // bits per sample
    StoreTag(out, "data");
    Store32(out, dataBytes);
    for (float v : s) {
        // Clamped first, because a louder sample would wrap to the opposite sign in 16 bits. Full
        // scale is 32767 on both sides.
        const long q = std::lround(std::clamp(v, -1.f, 1.f) * 32767.f);
        Store16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

bool WriteWav(const std::string& path, const Samples& s, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeWav(s);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f)
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open as well as a failed write; `error` is set only then.
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine::synth
