#pragma once
// What a panel tells its controller: the controller keeps every registered panel and the
// panels now open, and learns when the last open one closes.
#include <vector>

class IPanelSubscribe;

namespace engine {
class RectTransform;
}

class IUIPanelCtrl {
  public:
    /// The name reference fields use for "any panel controller".
    static constexpr const char* kTypeName = "IUIPanelCtrl";

    virtual ~IUIPanelCtrl() = default;
    /// Every registered panel (not owned), readable and writable.
    virtual std::vector<IPanelSubscribe*>& AllPanel() = 0;
    /// The panels opened and not yet closed, in opening order (not owned; one entry per open
    /// request).
    virtual std::vector<IPanelSubscribe*>& OpeningPanel() = 0;
    /// Adds `panel` to AllPanel unless it is there already.
    virtual void RegisterPanel(IPanelSubscribe& panel) = 0;
    /// `panel` started opening.
    virtual void OnPanelOpen(IPanelSubscribe& panel) = 0;
    /// `panel` started closing.
    virtual void OnPanelClose(IPanelSubscribe& panel) = 0;
    /// The rectangle that groups the back plates (owned by the scene; may be null).
    virtual engine::RectTransform* BackplateGroup() const = 0;
};
