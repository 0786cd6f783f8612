#pragma once
// A panel that a panel controller keeps in its lists.
#include "src/ui/panels/IPanel.h"

class IPanelSubscribe : public virtual IPanel {
  public:
    /// Adds this panel to its controller's list of panels (nothing without a controller).
    virtual void RegisterPanel() = 0;
};
