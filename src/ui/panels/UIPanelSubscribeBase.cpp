#include "src/ui/panels/UIPanelSubscribeBase.h"

#include "src/ui/panels/IUIPanelCtrl.h"

UIPanelSubscribeBase& UIPanelSubscribeBase::Init(IUIPanelCtrl* ctrl) {
    myCtrl = ctrl;
    RegisterPanel();
    return *this;
}

void UIPanelSubscribeBase::RegisterPanel() {
    if (myCtrl) myCtrl->RegisterPanel(*this);
}

void UIPanelSubscribeBase::OpenPanel() {
    UIPanelBase::OpenPanel();
    if (myCtrl) myCtrl->OnPanelOpen(*this);
}

void UIPanelSubscribeBase::ClosePanel() {
    UIPanelBase::ClosePanel();
    // A panel may have no controller: closing it must not reach for one.
    if (myCtrl) myCtrl->OnPanelClose(*this);
}
