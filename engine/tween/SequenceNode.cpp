/*
 * Plays tweens and callbacks along one timeline by turning the sequence's eased progress into
 * seconds and moving its parts' playheads to match. Adding an entry fixes its start and stretches
 * duration when needed. Render passes the time to Seek, which compares it with lastTime_ to choose
 * a direction; BeginCycle resets that mark before a forward loop.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
constexpr double kEps = 1e-6;
}

SequenceNode::SequenceNode() {
    // A sequence keeps its parts' timing unless told otherwise.
    ease = Ease::Linear;
}

bool SequenceNode::Insert(float at, std::shared_ptr<TweenNode> part) {
    if (!part || !part->alive_ || part->started_ || part->parent_ || part.get() == this) {
        Log::Write("tween: a part must be a new tween not yet in a sequence; not added");
        return false;
    }
    // A part that loops forever would hide everything after it: it plays once.
    if (part->loops < 0) part->loops = 1;
    if (part->manager_) {
        // Detach only requests a sweep, so the manager may still list the part for a while;
        // parent_, set below, makes its update skip the part.
        part->manager_->Detach(*part);
        part->manager_ = nullptr;
    }
    part->parent_ = this;
    const double start = std::max(0.0, static_cast<double>(at));
    entries_.push_back({part, start, nullptr});
    lastStart_ = start;
    // A part at 1 s with a 0.5 s delay and two 2 s loops ends at 5.5 s; a longer timeline keeps
    // its length.
    duration = static_cast<float>(std::max<double>(duration, start + part->FullDuration()));
    return true;
}

bool SequenceNode::Append(std::shared_ptr<TweenNode> part) {
    return Insert(duration, std::move(part));
}

bool SequenceNode::Join(std::shared_ptr<TweenNode> part) {
    return Insert(static_cast<float>(lastStart_), std::move(part));
}

void SequenceNode::AppendInterval(float seconds) {
    duration += std::max(0.f, seconds);
}

void SequenceNode::InsertCallback(float at, std::function<void()> fn) {
    if (!fn) return;
    const double start = std::max(0.0, static_cast<double>(at));
    entries_.push_back({nullptr, start, std::move(fn)});
    duration = static_cast<float>(std::max<double>(duration, start));
}

void SequenceNode::Render(float eased, std::int64_t cycle, bool silent) {
    Seek(static_cast<double>(eased) * duration, silent);
}

void SequenceNode::BeginCycle(std::int64_t cycle) {
    if (Backwards(cycle)) return;
    // A forward loop starts from the beginning: parts go back to their start values and
    // callbacks may run again.
    if (lastTime_ > 0.0) Seek(0.0, true);
    lastTime_ = -1.0;
}

void SequenceNode::Seek(double time, bool silent) {
    if (time >= lastTime_) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.part) {
                // A step ending at 0.9999995 s already runs a callback placed at 1 s, and the next
                // step does not repeat it, since both bounds use kEps.
                if (!silent && e.start > lastTime_ + kEps && e.start <= time + kEps) {
                    // A copy: the callback may add to this sequence, moving entries_.
                    std::function<void()> fn = e.callback;
                    fn();
                    if (!alive()) return;
                }
                continue;
            }
            TweenNode& p = *e.part;
            const double local = time - e.start;
            if (!p.alive_ || local < -kEps) continue;
            const double clamped = std::clamp(local, 0.0, p.FullDuration());
            // A finished part is not rendered again, so it cannot overwrite a later part's values;
            // an unstarted one goes on even at 0, to start.
            if (p.started_ && clamped == p.position_) continue;
            p.GoTo(clamped, silent);
            if (!alive()) return;
        }
    } else {
        // Going in reverse lets the earliest part write last: after x went 0 to 1, then 1 to 2,
        // the second part restores 1 and the first 0.
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (!e.part || !e.part->alive_ || !e.part->started_) continue;
            const double clamped = std::clamp(time - e.start, 0.0, e.part->FullDuration());
            if (clamped < e.part->position_) e.part->GoTo(clamped, true);
        }
    }
    lastTime_ = time;
}

void SequenceNode::KillParts() {
    for (Entry& e : entries_)
        if (e.part) e.part->Kill();
}

bool SequenceNode::Touches(const Object* o) const {
    if (TweenNode::Touches(o)) return true;
    for (const Entry& e : entries_)
        if (e.part && e.part->Touches(o)) return true;
    return false;
}

void SequenceNode::Release() {
    for (Entry& e : entries_) {
        if (e.part) e.part->Release();
        // A callback may have captured a handle to this sequence; clearing it breaks that
        // ownership cycle.
        e.callback = nullptr;
    }
    TweenNode::Release();
}

}  // namespace engine
