#pragma once
// Drives the finger along a level's hint path at a steady speed: down on the first point,
// along the path, a short hold on the last point until the hand has arrived, then up.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Input;
class World;
}  // namespace engine

class HintDriver {
  public:
    /// `path` in world units (at least one point); `speed` in world units per second.
    HintDriver(std::vector<engine::Vec2> path, float speed);
    /// Queues this frame's pointer events into `input`, for a frame of `dt` seconds.
    void Frame(engine::World& world, engine::Input& input, float dt);
    /// The finger has been lifted.
    bool lifted() const { return phase_ == Phase::Done; }

    /// Longest hold on the last point (seconds) before lifting anyway.
    static constexpr float MAX_HOLD = 1.5f;
    /// Shortest hold on the last point once the hand has arrived (seconds).
    static constexpr float MIN_HOLD = 0.2f;
    /// The hand counts as arrived this close to the last point (world units).
    static constexpr float ARRIVED = 0.3f;

  private:
    enum class Phase { Down, Move, Hold, Done };
    engine::Vec2 PointAt(float s) const;

    std::vector<engine::Vec2> path_;
    float speed_;
    float length_ = 0.f;
    float travelled_ = 0.f;
    float held_ = 0.f;
    Phase phase_ = Phase::Down;
};
