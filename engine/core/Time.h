#pragma once
// Game time and real time, kept apart. The runtime advances both once per frame from a
// measured wall delta; tests advance them by hand (World::Tick with a chosen delta).

namespace engine {

class Time {
  public:
    /// Fixed physics step in game seconds.
    float fixedDeltaTime = 0.02f;
    /// Most fixed steps run in one frame; a longer stall slows the game instead of spiralling.
    int maxFixedStepsPerFrame = 8;
    /// Scale of game time against real time (0 pauses game time).
    float timeScale = 1.f;

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Game seconds since start.
    double time() const { return time_; }
    /// Real seconds since start.
    double realtimeSinceStartup() const { return realtime_; }
    int frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    /// Starts a frame of `realDelta` real seconds (clamped to [0, 0.25]; NaN counts as 0);
    /// returns the number of fixed steps the frame must run (at most maxFixedStepsPerFrame).
    int BeginFrame(float realDelta, bool paused);
    void SetInFixedStep(bool v) { inFixedStep_ = v; }
    /// Fraction of a fixed step accumulated but not yet simulated, in [0, 1): for interpolation.
    float fixedInterpolation() const { return accumulator_ / fixedDeltaTime; }

  private:
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    int frameCount_ = 0;
    float accumulator_ = 0.f;
    bool inFixedStep_ = false;
};

}  // namespace engine
