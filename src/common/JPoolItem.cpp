/*
 * Moves an object between in use and waiting, keeping inPool_ in step with the pool's free list.
 */
#include "src/common/JPoolItem.h"

#include "engine/core/World.h"
#include "src/common/JDebug.h"
#include "src/common/JPool.h"

JPoolItem::~JPoolItem() {
    LeavePool();
}

void JPoolItem::RegisterPool(engine::Object* parent, engine::Vec3 position) {
    if (pool_ && inPool_) pool_->TakeOut(*this);
    inPool_ = false;
    gameObject().SetParent(parent, false);
    gameObject().SetPosition(position);
    gameObject().SetActive(true);
}

void JPoolItem::ReturnToPool() {
    // A second return would put the item in the free list twice, and two callers could receive it.
    if (inPool_) return;
    gameObject().SetActive(false);
    if (!pool_) {
        JDebug::SetWarningMessage("ReturnToPool: \"" + gameObject().name() +
                                  "\" has no pool; deactivated only");
        return;
    }
    inPool_ = true;
    pool_->GiveBack(*this);
}

void JPoolItem::DestroyThis() {
    // Destruction waits for the frame's end; leaving now keeps Get from handing the object out
    // meanwhile.
    LeavePool();
    world().Destroy(gameObject());
}

void JPoolItem::OnDestroy() {
    LeavePool();
}

void JPoolItem::LeavePool() {
    if (pool_) pool_->Forget(*this);
    pool_ = nullptr;
    inPool_ = false;
}
