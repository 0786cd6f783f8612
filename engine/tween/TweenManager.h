#pragma once
// Runs the tweens of a World: each frame, after routines, every playing tween on its own
// advances by the game delta (or the real delta when it ignores the time scale) times its
// own time scale. Tweens made while tweens run start in the next frame.
#include <cstddef>
#include <memory>
#include <random>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class Object;

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every playing tween: `dt` game seconds, `unscaledDt` real seconds.
    void Update(float dt, float unscaledDt);
    /// Takes a new tween (shared with its handles) and plays it from the next update. A
    /// negative or not-a-number duration counts as 0 (it ends on its first step).
    void Add(std::shared_ptr<TweenNode> node);
    /// Kills every tween that changes or is linked to `o` (a sequence holding one dies
    /// whole); with `complete` each jumps to its end first. Returns how many were killed.
    int KillTarget(const Object* o, bool complete = false);
    /// Kills every tween (kill callbacks run; with `complete` each jumps to its end first).
    void KillAll(bool complete = false);
    /// Live tweens on their own (a sequence counts once, its parts not at all).
    std::size_t Count() const;
    /// The random source of shakes (fixed seed: runs repeat exactly).
    std::mt19937& random() { return random_; }

  private:
    friend class TweenNode;
    friend class SequenceNode;
    void NoteDead() { sweep_ = true; }
    /// A tween moved into a sequence: no longer run on its own.
    void Detach(TweenNode&) { sweep_ = true; }
    /// Drops dead and moved tweens; only between updates, when no callback is running.
    void Sweep();

    std::vector<std::shared_ptr<TweenNode>> nodes_;
    std::vector<std::shared_ptr<TweenNode>> added_;  // made during Update
    bool updating_ = false;
    bool sweep_ = false;
    std::mt19937 random_{20240611u};
};

}  // namespace engine
