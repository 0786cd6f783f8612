#pragma once
// A scripted finger for headless play: each frame it queues the pointer events a player's
// finger would make, until it lifts.
namespace engine {
class Input;
class World;
}  // namespace engine

class FingerDriver {
  public:
    virtual ~FingerDriver() = default;
    /// Queues this frame's pointer events into `input`, for a frame of `dt` seconds.
    virtual void Frame(engine::World& world, engine::Input& input, float dt) = 0;
    /// The finger has been lifted.
    virtual bool lifted() const = 0;

    /// Longest hold on the last point (seconds) before lifting anyway.
    static constexpr float MAX_HOLD = 1.5f;
    /// Shortest hold on the last point once the hand has arrived (seconds).
    static constexpr float MIN_HOLD = 0.2f;
    /// The hand counts as arrived this close to the last point (world units).
    static constexpr float ARRIVED = 0.3f;
};
