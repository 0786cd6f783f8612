#pragma once
// The naive player: down on the hand, a straight drag to each loot in turn (the nearest one
// first, following it if it moves), a short hold on the last until the hand is there, then up.
// A level this wins is not a puzzle.
#include <vector>

#include "engine/core/Math.h"
#include "src/devtools/FingerDriver.h"

namespace engine {
class Object;
}

class StraightDriver : public FingerDriver {
  public:
    /// `goals`: the loot objects (not owned), visited nearest first from `start`, the hand's
    /// position; `speed` in world units per second.
    StraightDriver(engine::Vec2 start, std::vector<engine::Object*> goals, float speed);
    void Frame(engine::World& world, engine::Input& input, float dt) override;
    bool lifted() const override { return phase_ == Phase::Done; }

    /// The finger counts as on a loot this close to it (world units).
    static constexpr float ON_TARGET = 0.05f;

  private:
    enum class Phase { Down, Move, Hold, Done };
    engine::Vec2 Target() const;

    std::vector<engine::Object*> goals_;
    engine::Vec2 finger_;
    float speed_;
    std::size_t next_ = 0;
    float held_ = 0.f;
    Phase phase_ = Phase::Down;
};
