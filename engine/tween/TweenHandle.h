#pragma once
// A handle to a tween or a sequence. It shares the tween's state, so it stays safe to use
// after the tween ended or was killed: it then reports not active and its calls do nothing.
// A tween inside a sequence is run by it: pause, play, restart and complete act on the
// sequence, not on its parts (Kill drops a part).
#include <memory>

#include "engine/tween/TweenNode.h"

namespace engine {

/// What every handle can do, whatever it points to.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

    /// Resumes after Pause (a tween at its end stays there: use Restart).
    void Play();
    /// Holds the tween where it is until Play.
    void Pause();
    /// Back to the start (with the delay when `includeDelay`) and playing. A killed tween
    /// stays dead: one that must be replayed after its end needs SetAutoKill(false).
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
    /// Has played to its end (stays true once killed there).
    bool IsComplete() const;
    /// Seconds played since the start, delay and earlier loops included.
    float Elapsed() const;
    /// Seconds of one loop, or of every loop and the delay (+inf when looping forever).
    float Duration(bool includeLoops = true) const;
    /// Loops played to their end so far.
    int CompletedLoops() const;
    /// The speed factor set by SetTimeScale (0 for an empty handle).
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

}  // namespace engine
