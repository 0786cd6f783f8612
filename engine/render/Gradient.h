#pragma once
// A colour ramp over [0, 1]: colour keys (rgb) and alpha keys, each interpolated linearly.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
    Color color;  ///< alpha ignored
    float time = 0.f;
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};

class Gradient {
  public:
    Gradient() = default;
    /// Keys are sorted by time; times are clamped to [0, 1].
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// Colour at `t` (clamped to [0, 1]); opaque white when there are no keys.
    Color Evaluate(float t) const;
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    /// From `a` at 0 to `b` at 1 (alphas included).
    static Gradient TwoColor(Color a, Color b);
    /// Colours (alphas included) at `times`, or spread evenly over [0, 1] when `times` is
    /// not one per colour.
    static Gradient FromColors(const std::vector<Color>& colors,
                               const std::vector<float>& times = {});
    bool operator==(const Gradient&) const;

  private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
