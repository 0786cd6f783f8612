#pragma once
// A timeline of tweens and callbacks. Parts are placed at fixed times when added; the
// sequence moves each part's playhead from its own. Values of parts that change the same
// property are applied in the order the parts were added.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class SequenceNode : public TweenNode {
  public:
    SequenceNode();

    /// Places `part` at `at` seconds (clamped to >= 0). False (and a log line) when the part
    /// is dead, already started, already in a sequence, or this sequence itself.
    bool Insert(float at, std::shared_ptr<TweenNode> part);
    /// Places `part` at the current end.
    bool Append(std::shared_ptr<TweenNode> part);
    /// Places `part` at the start time of the part added last.
    bool Join(std::shared_ptr<TweenNode> part);
    /// Lengthens the sequence by `seconds` of nothing (negative counts as 0).
    void AppendInterval(float seconds);
    /// Runs `fn` whenever the playhead passes `at` seconds going forwards.
    void InsertCallback(float at, std::function<void()> fn);
    void AppendCallback(std::function<void()> fn) { InsertCallback(duration, std::move(fn)); }

    bool Touches(const Object* o) const override;
    void Release() override;

  protected:
    void Render(float eased, std::int64_t cycle, bool silent) override;
    void BeginCycle(std::int64_t cycle) override;
    void KillParts() override;

  private:
    struct Entry {
        std::shared_ptr<TweenNode> part;  // null for a callback
        double start = 0.0;
        std::function<void()> callback;
    };
    /// Moves the sequence's own timeline to `time` seconds: forwards in order (callbacks
    /// run), backwards in reverse order (silent).
    void Seek(double time, bool silent);

    std::vector<Entry> entries_;
    double lastStart_ = 0.0;
    double lastTime_ = -1.0;  // before the start: a callback at 0 runs on the first step
};

}  // namespace engine
