#pragma once
// Arithmetic on the value kinds tweens animate (float, Vec2, Vec3, Color), so one template
// serves them all. Colours add and scale component by component.
#include "engine/core/Math.h"

namespace engine::tweenvalues {

inline float Add(float a, float b) {
    return a + b;
}
inline float Sub(float a, float b) {
    return a - b;
}
inline float Mul(float a, float s) {
    return a * s;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec2 Mul(Vec2 a, float s) {
    return a * s;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Vec3 Mul(Vec3 a, float s) {
    return a * s;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

}  // namespace engine::tweenvalues
