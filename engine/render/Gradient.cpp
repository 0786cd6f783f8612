/*
 * Evaluates colour ramps whose rgb and alpha run on separate key lists. SetKeys clamps and sorts
 * the times, which Sample relies on when it walks the keys to find the pair around t. Evaluate
 * samples each list on its own, and the factories go through SetKeys as well.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    for (auto& k : colorKeys) k.time = Clamp01(k.time);
    for (auto& k : alphaKeys) k.time = Clamp01(k.time);
    // Stable, so keys with equal times keep the order given. Two keys at 0.5 make a hard step: t =
    // 0.5 gives the first, and anything just above starts from the second.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

namespace {

template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
    // Needs at least one key; Evaluate checks that before calling. Before the first key its value
    // holds, and after the last key the last one's does.
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25. Keys almost at the same time take
            // the later value instead of dividing by a tiny span.
            float f = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.f;
            auto a = get(keys[i - 1]), b = get(keys[i]);
            return a + (b - a) * f;
        }
    }
    return get(keys.back());
}

struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    // A list without keys leaves its channels at 1, so alpha keys alone make a fading white.
    Color out{1.f, 1.f, 1.f, 1.f};
    if (!colorKeys_.empty()) {
        Rgb c = Sample(colorKeys_, t, [](const GradientColorKey& k) {
            return Rgb{k.color.r, k.color.g, k.color.b};
        });
        out.r = c.r, out.g = c.g, out.b = c.b;
    }
    if (!alphaKeys_.empty())
        out.a = Sample(alphaKeys_, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return out;
}

Gradient Gradient::TwoColor(Color a, Color b) {
    return FromColors({a, b});
}

Gradient Gradient::FromColors(const std::vector<Color>& colors, const std::vector<float>& times) {
    Gradient g;
    std::vector<GradientColorKey> ck;
    std::vector<GradientAlphaKey> ak;
    const std::size_t n = colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Three colours without times land on 0, 0.5 and 1; a single colour gets 0, which avoids
        // dividing by n - 1 = 0.
        float t = times.size() == n ? times[i] : (n > 1 ? static_cast<float>(i) / (n - 1) : 0.f);
        ck.push_back({colors[i], t});
        ak.push_back({colors[i].a, t});
    }
    g.SetKeys(std::move(ck), std::move(ak));
    return g;
}

// Compares the keys, not the ramp they make: an extra key that changes no colour still makes two
// gradients unequal.
bool Gradient::operator==(const Gradient& o) const {
    auto sameC = [](auto& a, auto& b) { return a.color == b.color && a.time == b.time; };
    auto sameA = [](auto& a, auto& b) { return a.alpha == b.alpha && a.time == b.time; };
    return std::equal(colorKeys_.begin(), colorKeys_.end(), o.colorKeys_.begin(),
                      o.colorKeys_.end(), sameC) &&
           std::equal(alphaKeys_.begin(), alphaKeys_.end(), o.alphaKeys_.begin(),
                      o.alphaKeys_.end(), sameA);
}

}  // namespace engine
