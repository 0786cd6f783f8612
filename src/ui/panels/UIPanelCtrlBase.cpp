/*
 * Tracks panels in two lists of unowned pointers, one free of duplicates for registration and one
 * with an entry per open request. A panel has to leave both before it is destroyed.
 */
#include "src/ui/panels/UIPanelCtrlBase.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "src/common/JDebug.h"

void UIPanelCtrlBase::Reflect(engine::FieldVisitor& v) {
    v.Ref("backplateGroup", backplateGroup);
}

void UIPanelCtrlBase::RegisterPanel(IPanelSubscribe& panel) {
    if (std::find(allPanel_.begin(), allPanel_.end(), &panel) == allPanel_.end())
        allPanel_.push_back(&panel);
}

void UIPanelCtrlBase::OnPanelOpen(IPanelSubscribe& panel) {
    openingPanel_.push_back(&panel);
}

void UIPanelCtrlBase::OnPanelClose(IPanelSubscribe& panel) {
    // Without this return, a close with nothing open would reach the last test and call
    // OnZeroPanelOpen again.
    if (openingPanel_.empty()) return;
    auto it = std::find(openingPanel_.begin(), openingPanel_.end(), &panel);
    if (it != openingPanel_.end()) openingPanel_.erase(it);
    if (openingPanel_.empty()) OnZeroPanelOpen();
}

void UIPanelCtrlBase::OnZeroPanelOpen() {
    JDebug::SetMessage("OnZeroPanelOpen");
}
