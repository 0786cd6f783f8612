#pragma once
// Tween handles with chaining setters:
//   Tween t = Tweens::Move(obj, {0, 3}, 0.5f).SetEase(Ease::OutBack).OnComplete(done);
// Settings take effect when given before the tween starts; the time scale and the pause
// state may change at any time.
#include <algorithm>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Object;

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
