#include "src/ui/panels/UIPanelCtrlBase.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "src/common/JDebug.h"

void UIPanelCtrlBase::Reflect(engine::FieldVisitor& v) {
    v.Ref("backplateGroup", backplateGroup);
}

void UIPanelCtrlBase::RegisterPanel(IPanelSubscribe& panel) {
    if (std::find(_allPanel.begin(), _allPanel.end(), &panel) == _allPanel.end())
        _allPanel.push_back(&panel);
}

void UIPanelCtrlBase::OnPanelOpen(IPanelSubscribe& panel) {
    _openingPanel.push_back(&panel);
}

void UIPanelCtrlBase::OnPanelClose(IPanelSubscribe& panel) {
    if (_openingPanel.empty()) return;
    auto it = std::find(_openingPanel.begin(), _openingPanel.end(), &panel);
    if (it != _openingPanel.end()) _openingPanel.erase(it);
    if (_openingPanel.empty()) OnZeroPanelOpen();
}

void UIPanelCtrlBase::OnZeroPanelOpen() {
    JDebug::SetMessage("OnZeroPanelOpen");
}
