#pragma once
// Easing curves: they map a tween's progress in [0, 1] to the fraction of the change applied.
#include <functional>
#include <span>

#include "engine/core/Reflect.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// A custom curve (an authored curve, for instance): progress in [0, 1] to eased fraction.
using EaseFunction = std::function<float(float)>;

/// The ease of a tween that was given none: a gentle slow-down towards the end.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased fraction at progress `t` (clamped to [0, 1]); 0 at 0 and 1 at 1 for every ease.
/// Back and Elastic overshoot outside [0, 1] in between.
float EaseValue(Ease ease, float t);

/// Every ease with its name as written in scene files ("Linear", "OutQuad", ...).
std::span<const EnumName> EaseNames();

}  // namespace engine
