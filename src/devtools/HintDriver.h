#pragma once
// Drives the finger along a level's hint path at a steady speed: down on the first point,
// along the path (resting, held down, on the points that ask for a pause), a short hold on the
// last point until the hand has arrived, then up.
#include <vector>

#include "engine/core/Math.h"
#include "src/devtools/FingerDriver.h"

class HintDriver : public FingerDriver {
  public:
    /// `path` in world units (at least one point); `speed` in world units per second;
    /// `pauses` the seconds to rest on each point (missing entries rest for none).
    HintDriver(std::vector<engine::Vec2> path, float speed, std::vector<float> pauses = {});
    void Frame(engine::World& world, engine::Input& input, float dt) override;
    bool lifted() const override { return phase_ == Phase::Done; }

  private:
    enum class Phase { Down, Move, Hold, Done };
    engine::Vec2 PointAt(float s) const;
    std::size_t NextPauseAfter(std::size_t i) const;

    std::vector<engine::Vec2> path_;
    std::vector<float> pauses_;
    float speed_;
    std::vector<float> at_;      // distance along the path to each point
    std::size_t nextPause_ = 0;  // the next point to rest on (path size: none)
    float resting_ = 0.f;        // seconds of rest left at the point reached
    float length_ = 0.f;
    float travelled_ = 0.f;
    float held_ = 0.f;
    Phase phase_ = Phase::Down;
};
