#pragma once
// The engine side of a tween: settings, the playhead and the callbacks. A TweenManager (for
// a tween on its own) or a parent sequence moves the playhead; subclasses apply the values.
// Game code never holds a node directly: it uses the Tween and Sequence handles.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;
class SequenceNode;

/// How a tween repeats: from the start again, back and forth, or on from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

class TweenNode {
  public:
    virtual ~TweenNode() = default;

    // Settings, written by the builders before the tween starts (the time scale at any time).
    float duration = 0.f;  ///< seconds of one loop
    float delay = 0.f;     ///< seconds before the first loop (not repeated)
    int loops = 1;         ///< plays in all; -1 repeats forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseFunction customEase;  ///< used instead of `ease` when set
    float timeScale = 1.f;
    bool ignoreTimeScale = false;  ///< advanced by real (unscaled) time
    bool autoKill = true;          ///< killed when complete; otherwise kept at its end
    bool relative = false;         ///< the end value is an offset from the start value
    bool isFrom = false;           ///< the given value is where it starts; it ends where it was
    Object* target = nullptr;      ///< the object it changes (killed with it)
    Object* link = nullptr;        ///< another object whose destruction kills it
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    /// Seconds from the start to the end of the last loop, delay included; +inf when forever.
    double FullDuration() const;
    /// Moves the playhead to `position` seconds (delay included, clamped to the full length)
    /// and applies the values there. `silent` runs no callbacks (used when rewinding).
    void GoTo(double position, bool silent);
    /// Puts the playhead and the values back at the start (started values are kept).
    void Rewind();
    /// Jumps to the end (forever loops end with the current loop), running the callbacks.
    void JumpToEnd();
    /// Once complete: killed when it kills itself on completion, otherwise stopped at its end.
    void Settle();
    /// Marks this (and what it holds) dead and runs the kill callbacks. Safe to call twice.
    void Kill();
    /// Frees the callbacks and setters (and what they captured); the node must be dead.
    virtual void Release();
    /// This node, or one it holds, changes or is linked to `o`.
    virtual bool Touches(const Object* o) const { return target == o || link == o; }

    bool alive() const { return alive_; }
    bool playing() const { return playing_; }
    bool started() const { return started_; }
    bool complete() const { return complete_; }
    double position() const { return position_; }
    std::int64_t cycle() const { return cycle_; }
    /// The sequence this node belongs to, or null for a tween on its own.
    SequenceNode* parent() const { return parent_; }

  protected:
    /// Reads the start values: called once, when the playhead first passes the delay.
    virtual void Startup() {}
    /// Applies the values at `eased` (the eased progress of loop `cycle`).
    virtual void Render(float eased, std::int64_t cycle, bool silent) = 0;
    /// Loop `cycle` begins (after the previous one was rendered to its end).
    virtual void BeginCycle(std::int64_t cycle) {}
    /// Kills what this node holds (sequences kill their parts).
    virtual void KillParts() {}
    /// The loop runs backwards (odd loops of a yoyo).
    bool Backwards(std::int64_t cycle) const { return loopType == LoopType::Yoyo && (cycle & 1); }

  private:
    friend class TweenManager;
    friend class SequenceNode;
    friend class TweenHandle;
    void RenderAt(std::int64_t cycle, double local, bool silent);

    TweenManager* manager_ = nullptr;  // set while it is a live tween on its own
    SequenceNode* parent_ = nullptr;
    bool alive_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    double position_ = 0.0;
    std::int64_t cycle_ = 0;
};

}  // namespace engine
