/*
 * Computes the eased fraction of a tween from closed formulas, with no state kept between calls.
 * EaseValue clamps the progress, settles both ends itself, then picks one formula, so the formulas
 * run only strictly between 0 and 1. The power and bounce families share small helpers, and their
 * In, Out and InOut forms are mirrored or half-scaled copies of one curve. EaseNames is separate:
 * it pairs each ease with its text name.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;             // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot over half the time
// Angle per unit of the sine's argument. The argument grows by 10 over the tween, so one swing
// lasts 3 / 10 = 0.3 of the progress.
constexpr float kElastic = 2.f * kPi / 3.f;
// Here the argument grows by 20, so one swing lasts 4.5 / 20 = 0.225 of the progress.
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

// Four parabolas of equal steepness, each shorter and shallower than the one before. Since n
// equals d * d, neighbouring arcs meet at exactly 1; changing one constant alone would open a jump
// at the joins. For t = 0.5 the second arc applies: 7.5625 * 0.04545² + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // The last arc bottoms out at 0.984375 and reaches 1 at t = 1, because 2.75 / d is 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int p) {
    return std::pow(t, static_cast<float>(p));
}
// InPow turned around both axes: t = 0.5 with p = 3 gives 1 - 0.125 = 0.875.
float OutPow(float t, int p) {
    return 1.f - std::pow(1.f - t, static_cast<float>(p));
}
// The factor 2^(p-1) brings the first half to 0.5 at the middle, where the second half takes over:
// for p = 3, 4 * 0.125 = 0.5. At t = 0.75 the second half gives 1 - 0.125 / 2 = 0.9375.
float InOutPow(float t, int p) {
    float fp = static_cast<float>(p);
    return t < 0.5f ? std::pow(2.f, fp - 1.f) * std::pow(t, fp)
                    : 1.f - std::pow(-2.f * t + 2.f, fp) / 2.f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    // The exponential and elastic curves only approach their ends: pin them exactly.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // Starts from about 2^-10, so the step up from the pinned 0 is roughly 0.001.
            return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            // Both roots reach 0 at the middle, so the halves join at 0.5. Splitting there also
            // keeps the values under the roots from going negative.
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        case Ease::InBack:
            // Negative until t passes kBack / (kBack + 1), about 0.63, so the value first backs
            // away from its goal: t = 0.5 gives about -0.088.
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088, beyond the
            // goal.
            float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) /
                             2.f
                       : (std::pow(2.f * t - 2.f, 2.f) *
                              ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) +
                          2.f) /
                             2.f;
        case Ease::InElastic:
            // The offset 10.75 puts the sine at -1 when t reaches 1, so the curve arrives at 1 on
            // a peak of the swing. OutElastic's 0.75 does the same at its start.
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * kElastic) + 1.f;
        case Ease::InOutElastic:
            // With 11.125 the sine is -1 at the middle, where both halves give 0.5.
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) *
                                std::sin((20.f * t - 11.125f) * kElasticInOut)) /
                                  2.f
                            : (std::pow(2.f, -20.f * t + 10.f) *
                               std::sin((20.f * t - 11.125f) * kElasticInOut)) /
                                      2.f +
                                  1.f;
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half replays the whole bounce at double speed and half height: t = 0.25 gives
            // (1 - 0.7656) / 2 = 0.117.
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                            : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached when the ease matches no case, such as a number cast to Ease from outside the enum:
    // it plays as linear.
    return t;
}

std::span<const EnumName> EaseNames() {
    // Static, so the returned span stays valid after the call. The size must follow the rows when
    // an ease is added; row order is free, since each row carries its own value.
    static constexpr std::array<EnumName, 31> kNames{{
        {"Linear", static_cast<int>(Ease::Linear)},
        {"InSine", static_cast<int>(Ease::InSine)},
        {"OutSine", static_cast<int>(Ease::OutSine)},
        {"InOutSine", static_cast<int>(Ease::InOutSine)},
        {"InQuad", static_cast<int>(Ease::InQuad)},
        {"OutQuad", static_cast<int>(Ease::OutQuad)},
        {"InOutQuad", static_cast<int>(Ease::InOutQuad)},
        {"InCubic", static_cast<int>(Ease::InCubic)},
        {"OutCubic", static_cast<int>(Ease::OutCubic)},
        {"InOutCubic", static_cast<int>(Ease::InOutCubic)},
        {"InQuart", static_cast<int>(Ease::InQuart)},
        {"OutQuart", static_cast<int>(Ease::OutQuart)},
        {"InOutQuart", static_cast<int>(Ease::InOutQuart)},
        {"InQuint", static_cast<int>(Ease::InQuint)},
        {"OutQuint", static_cast<int>(Ease::OutQuint)},
        {"InOutQuint", static_cast<int>(Ease::InOutQuint)},
        {"InExpo", static_cast<int>(Ease::InExpo)},
        {"OutExpo", static_cast<int>(Ease::OutExpo)},
        {"InOutExpo", static_cast<int>(Ease::InOutExpo)},
        {"InCirc", static_cast<int>(Ease::InCirc)},
        {"OutCirc", static_cast<int>(Ease::OutCirc)},
        {"InOutCirc", static_cast<int>(Ease::InOutCirc)},
        {"InBack", static_cast<int>(Ease::InBack)},
        {"OutBack", static_cast<int>(Ease::OutBack)},
        {"InOutBack", static_cast<int>(Ease::InOutBack)},
        {"InElastic", static_cast<int>(Ease::InElastic)},
        {"OutElastic", static_cast<int>(Ease::OutElastic)},
        {"InOutElastic", static_cast<int>(Ease::InOutElastic)},
        {"InBounce", static_cast<int>(Ease::InBounce)},
        {"OutBounce", static_cast<int>(Ease::OutBounce)},
        {"InOutBounce", static_cast<int>(Ease::InOutBounce)},
    }};
    return kNames;
}

}  // namespace engine
