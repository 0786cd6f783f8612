#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // The world is going away: no callback may run, and handles must see dead tweens.
    for (auto* list : {&nodes_, &added_})
        for (auto& n : *list) {
            n->Release();
            n->Kill();
            n->manager_ = nullptr;
        }
}

void TweenManager::Add(std::shared_ptr<TweenNode> node) {
    if (!node) return;
    // A negative or not-a-number length would break the loop arithmetic: it ends at once.
    if (!(node->duration >= 0.f)) node->duration = 0.f;
    node->manager_ = this;
    (updating_ ? added_ : nodes_).push_back(std::move(node));
}

void TweenManager::Update(float dt, float unscaledDt) {
    updating_ = true;
    // Tweens added meanwhile wait in added_, so this walk sees a list that does not move.
    for (std::size_t i = 0, n = nodes_.size(); i < n; ++i) {
        TweenNode& node = *nodes_[i];
        if (!node.playing_ || !node.alive_ || node.parent_) continue;
        const float step = (node.ignoreTimeScale ? unscaledDt : dt) * node.timeScale;
        if (step <= 0.f && node.started_) continue;
        node.GoTo(node.position_ + step, false);
        node.Settle();
    }
    updating_ = false;
    if (!added_.empty()) {
        for (auto& a : added_) nodes_.push_back(std::move(a));
        added_.clear();
    }
    if (sweep_) Sweep();
}

void TweenManager::Sweep() {
    std::erase_if(nodes_, [](const std::shared_ptr<TweenNode>& n) {
        if (n->parent_) return true;
        if (n->alive_) return false;
        n->manager_ = nullptr;
        n->Release();
        return true;
    });
    sweep_ = false;
}

int TweenManager::KillTarget(const Object* o, bool complete) {
    if (!o) return 0;
    int killed = 0;
    for (auto* list : {&nodes_, &added_})
        // Index walk with a held copy: callbacks may add tweens while we go.
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<TweenNode> n = (*list)[i];
            if (!n->alive_ || n->parent_ || !n->Touches(o)) continue;
            if (complete) n->JumpToEnd();
            n->Kill();
            ++killed;
        }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    for (auto* list : {&nodes_, &added_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<TweenNode> n = (*list)[i];
            if (!n->alive_ || n->parent_) continue;
            if (complete) n->JumpToEnd();
            n->Kill();
        }
}

std::size_t TweenManager::Count() const {
    std::size_t count = 0;
    for (const auto* list : {&nodes_, &added_})
        for (const auto& n : *list)
            if (n->alive_ && !n->parent_) ++count;
    return count;
}

}  // namespace engine
