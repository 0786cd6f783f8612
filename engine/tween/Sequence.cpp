/*
 * Passes each building call on to the sequence node behind the handle and returns the handle, so
 * calls can be chained. When Building() gives null, the call does nothing and the chain goes on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceNode.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<SequenceNode> node) : TweenBuilder(std::move(node)) {}

// The cast is unchecked: it relies on the constructor accepting only a SequenceNode.
SequenceNode* Sequence::Building() const {
    return static_cast<SequenceNode*>(Live());
}

Sequence& Sequence::Append(const TweenHandle& t) {
    if (auto* s = Building()) s->Append(t.node());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
    if (auto* s = Building()) s->Join(t.node());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& t) {
    if (auto* s = Building()) s->Insert(seconds, t.node());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Building()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Without a node, fn is dropped and never runs.
    if (auto* s = Building()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (auto* s = Building()) s->InsertCallback(seconds, std::move(fn));
    return *this;
}

}  // namespace engine
