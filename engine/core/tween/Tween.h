#pragma once
// Handles to tweens. A handle shares the tween's state, so it stays safe to use after the
// tween ended or was killed (it then reports not active and its calls do nothing). Builders
// chain:
//   Tween t = Tweens::Move(obj, {0, 3}, 0.5f).SetEase(Ease::OutBack).OnComplete(done);
// Settings take effect when given before the tween starts; the time scale and the pause
// state may change at any time. A tween inside a sequence is run by it: pause, play,
// restart and complete act on the sequence, not on its parts (Kill drops a part).
#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/tween/Ease.h"
#include "engine/core/tween/TweenNode.h"

namespace engine {

class Object;

/// What every handle can do, whatever it points to.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

    /// Resumes after Pause.
    void Play();
    void Pause();
    /// Back to the start (with the delay when `includeDelay`) and playing.
    void Restart(bool includeDelay = true);
    /// Ends it now; with `complete` it first jumps to its end (its callbacks run).
    void Kill(bool complete = false);
    /// Jumps to the end (a tween looping forever ends with its current loop); its callbacks
    /// run, then it is killed unless SetAutoKill(false).
    void Complete();

    /// Alive: not killed, and not ended (a tween with SetAutoKill(false) stays alive).
    bool IsActive() const;
    /// Alive, not paused and not at its end.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played since the start, delay and earlier loops included.
    float Elapsed() const;
    /// Seconds of one loop, or of every loop and the delay (+inf when looping forever).
    float Duration(bool includeLoops = true) const;
    /// Loops played to their end so far.
    int CompletedLoops() const;
    float timeScale() const;
    explicit operator bool() const { return IsActive(); }

    /// The shared state (for the engine: sequences take it).
    const std::shared_ptr<TweenNode>& node() const { return node_; }

  protected:
    /// The node when it is alive, else null.
    TweenNode* Live() const { return node_ && node_->alive() ? node_.get() : nullptr; }
    /// The node when it is alive and has not started: settings apply only then.
    TweenNode* Unstarted() const;
    /// The node when it is alive and runs on its own (not a part of a sequence).
    TweenNode* OnItsOwn() const { return Live() && !node_->parent() ? node_.get() : nullptr; }

    std::shared_ptr<TweenNode> node_;
};

/// The chaining setters, returning the concrete handle type.
template <class Self>
class TweenBuilder : public TweenHandle {
  public:
    TweenBuilder() = default;
    explicit TweenBuilder(std::shared_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}

    /// One of the standard curves (default: kDefaultEase; Linear for sequences).
    Self& SetEase(Ease e) {
        if (auto* n = Unstarted()) {
            n->ease = e;
            n->customEase = nullptr;
        }
        return self();
    }
    /// A custom curve: progress [0, 1] to eased fraction.
    Self& SetEase(EaseFunction f) {
        if (auto* n = Unstarted()) n->customEase = std::move(f);
        return self();
    }
    /// `loops` plays in all (-1: forever; 0 or below -1 count as 1). Incremental applies
    /// to value tweens; punches, shakes, paths and sequences repeat it like Restart.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto* n = Unstarted(); n && !n->parent()) {
            n->loops = loops == -1 || loops >= 1 ? loops : 1;
            n->loopType = type;
        }
        return self();
    }
    /// Seconds to wait before the first loop (negative counts as 0).
    Self& SetDelay(float seconds) {
        if (auto* n = Unstarted(); n && !n->parent()) n->delay = std::max(0.f, seconds);
        return self();
    }
    /// The given value is an offset from the start value (no effect on punches and shakes).
    Self& SetRelative(bool relative = true) {
        if (auto* n = Unstarted()) n->relative = relative;
        return self();
    }
    /// Plays from the given value to the value the property has when the tween starts.
    Self& From() {
        if (auto* n = Unstarted()) n->isFrom = true;
        return self();
    }
    /// true: advanced by real time, unaffected by the game's time scale and pause.
    Self& SetUpdate(bool ignoreTimeScale) {
        if (auto* n = Live()) n->ignoreTimeScale = ignoreTimeScale;
        return self();
    }
    /// Speed factor of this tween (1 normal, 0.5 half speed; negative counts as 0).
    Self& SetTimeScale(float scale) {
        if (auto* n = Live()) n->timeScale = std::max(0.f, scale);
        return self();
    }
    /// Destroying `o` kills the tween (null: no link). Not owned.
    Self& SetLink(Object* o) {
        if (auto* n = Live()) n->link = o;
        return self();
    }
    /// false: kept at its end when complete, so it can be restarted (killed only by Kill).
    Self& SetAutoKill(bool autoKill) {
        if (auto* n = Live()) n->autoKill = autoKill;
        return self();
    }
    /// Once, when the playhead first passes the delay.
    Self& OnStart(std::function<void()> fn) { return Set(&TweenNode::onStart, std::move(fn)); }
    /// After every step that changed the values (called in place: it must not replace
    /// itself; the other callbacks may).
    Self& OnUpdate(std::function<void()> fn) { return Set(&TweenNode::onUpdate, std::move(fn)); }
    /// At the end of every loop.
    Self& OnStepComplete(std::function<void()> fn) {
        return Set(&TweenNode::onStepComplete, std::move(fn));
    }
    /// At the end of the last loop.
    Self& OnComplete(std::function<void()> fn) {
        return Set(&TweenNode::onComplete, std::move(fn));
    }
    /// When it dies (killed, or complete and killing itself).
    Self& OnKill(std::function<void()> fn) { return Set(&TweenNode::onKill, std::move(fn)); }

  private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(std::function<void()> TweenNode::*slot, std::function<void()> fn) {
        if (auto* n = Live()) n->*slot = std::move(fn);
        return self();
    }
};

/// A handle to any tween (a sequence included).
class Tween : public TweenBuilder<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> node) : TweenBuilder(std::move(node)) {}
    /// Any handle (a Sequence, say) viewed as a plain tween.
    Tween(const TweenHandle& other) : TweenBuilder(other.node()) {}
};

}  // namespace engine
