#pragma once
// A handle to a sequence: a timeline of tweens, pauses and callbacks that plays as one
// tween (loops, ease, time scale and callbacks of its own). Build it before it starts:
//   Sequence s = Tweens::NewSequence(world);
//   s.Append(Tweens::Move(a, p, 1.f)).AppendInterval(0.2f).AppendCallback(ring).SetLoops(-1);
// A part must be a new tween: it leaves the manager and plays only inside the sequence.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceNode;

class Sequence : public TweenBuilder<Sequence> {
  public:
    Sequence() = default;
    /// Wraps a sequence node (Tweens::NewSequence makes one).
    explicit Sequence(std::shared_ptr<SequenceNode> node);

    /// Adds `t` at the end.
    Sequence& Append(const TweenHandle& t);
    /// Adds `t` at the start time of the part added last (they play together).
    Sequence& Join(const TweenHandle& t);
    /// Adds `t` at `seconds` from the start.
    Sequence& Insert(float seconds, const TweenHandle& t);
    /// Adds `seconds` of waiting at the end.
    Sequence& AppendInterval(float seconds);
    /// Runs `fn` when the playhead reaches the current end (every forward loop).
    Sequence& AppendCallback(std::function<void()> fn);
    /// Runs `fn` when the playhead passes `seconds` going forwards (every forward loop).
    Sequence& InsertCallback(float seconds, std::function<void()> fn);

  private:
    SequenceNode* Building() const;
};

}  // namespace engine
