/*
 * Forwards handle calls to the shared node after checking that it may take them. Controls need a
 * live node, and all but Kill also refuse a sequence's part, while progress queries still read a
 * dead node.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/SequenceNode.h"

namespace engine {

TweenNode* TweenHandle::Unstarted() const {
    TweenNode* n = Live();
    return n && !n->started() ? n : nullptr;
}

void TweenHandle::Play() {
    if (auto* n = OnItsOwn(); n && !n->complete()) n->playing_ = true;
}

void TweenHandle::Pause() {
    if (auto* n = OnItsOwn()) n->playing_ = false;
}

void TweenHandle::Restart(bool includeDelay) {
    auto* n = OnItsOwn();
    if (!n) return;
    n->Rewind();
    // Skips the wait by moving straight to the end of the delay. This can run callbacks that kill
    // the tween, hence the alive() check below.
    if (!includeDelay && n->delay > 0.f) n->GoTo(n->delay, false);
    n->playing_ = n->alive();
}

void TweenHandle::Kill(bool complete) {
    if (auto* n = Live()) {
        if (complete && !n->parent()) n->JumpToEnd();
        n->Kill();
    }
}

void TweenHandle::Complete() {
    if (auto* n = OnItsOwn()) {
        n->JumpToEnd();
        // Does nothing if a callback in the jump killed or restarted the tween, so a restart from
        // onComplete survives.
        n->Settle();
    }
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenNode* n = Live();
    if (!n || n->complete()) return false;
    // A part plays while its sequence does.
    const TweenNode* root = n;
    while (root->parent()) root = root->parent();
    return root->playing();
}

bool TweenHandle::IsComplete() const {
    return node_ && node_->complete();
}

float TweenHandle::Elapsed() const {
    return node_ ? static_cast<float>(node_->position()) : 0.f;
}

float TweenHandle::Duration(bool includeLoops) const {
    if (!node_) return 0.f;
    return includeLoops ? static_cast<float>(node_->FullDuration()) : node_->duration;
}

int TweenHandle::CompletedLoops() const {
    if (!node_) return 0;
    // cycle() is the zero-based current loop: during the third of three it gives 2, and completion
    // adds the last one.
    return static_cast<int>(node_->cycle()) + (node_->complete() ? 1 : 0);
}

float TweenHandle::timeScale() const {
    return node_ ? node_->timeScale : 0.f;
}

}  // namespace engine
