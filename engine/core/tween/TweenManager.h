#pragma once
// TEMPORARY interface until the tween module lands; replaced by the tween helper.
namespace engine {
class Object;
class TweenManager {
public:
    void Update(float dt, float unscaledDt) {}
    void KillTarget(const Object*) {}
    void KillAll() {}
};
}  // namespace engine
