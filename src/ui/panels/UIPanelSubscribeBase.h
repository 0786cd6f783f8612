#pragma once
// A panel that tells its controller when it starts opening and when it starts closing (not
// when its animation ends). Without a controller it tells nobody.
#include "src/ui/panels/IPanelSubscribe.h"
#include "src/ui/panels/UIPanelBase.h"

class UIPanelSubscribeBase : public UIPanelBase, public IPanelSubscribe {
  public:
    /// Keeps `ctrl` (not owned; may be null) as myCtrl, registers with it and returns this panel.
    virtual UIPanelSubscribeBase& Init(IUIPanelCtrl* ctrl);
    /// Registers with myCtrl when it is set.
    void RegisterPanel() override;
    /// The base opening, then myCtrl (when set) hears OnPanelOpen.
    void OpenPanel() override;
    /// The base closing, then myCtrl (when set) hears OnPanelClose.
    void ClosePanel() override;
};
