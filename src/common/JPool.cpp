/*
 * Reuses the most recently returned object and calls the factory only when none waits. items_
 * lists the pool's live items and free_ the waiting ones among them.
 */
#include "src/common/JPool.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "src/common/JDebug.h"

JPool::JPool(engine::World& world, Factory factory) : world_(world), factory_(std::move(factory)) {}

JPool::~JPool() {
    // The items outlive the pool, so their pointers back to it are cleared before they dangle.
    for (JPoolItem* item : items_) {
        item->pool_ = nullptr;
        item->inPool_ = false;
    }
}

JPoolItem* JPool::Get(engine::Object* parent, engine::Vec3 position) {
    JPoolItem* item = nullptr;
    if (!free_.empty()) {
        item = free_.back();
    } else {
        engine::Object* made = factory_ ? factory_(world_) : nullptr;
        if (!made) {
            JDebug::SetWarningMessage("JPool: the factory made no object");
            return nullptr;
        }
        item = made->GetComponent<JPoolItem>();
        if (!item) item = &made->AddComponent<JPoolItem>();
        item->pool_ = this;
        items_.push_back(item);
    }
    // For a reused item this also removes it from free_, which is why it was only peeked at above.
    item->RegisterPool(parent, position);
    return item;
}

void JPool::GiveBack(JPoolItem& item) {
    free_.push_back(&item);
}

void JPool::TakeOut(JPoolItem& item) {
    std::erase(free_, &item);
}

void JPool::Forget(JPoolItem& item) {
    std::erase(free_, &item);
    std::erase(items_, &item);
}
