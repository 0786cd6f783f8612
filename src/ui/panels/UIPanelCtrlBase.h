#pragma once
// Keeps the list of registered panels and of the panels now open; when the last open one
// closes it calls OnZeroPanelOpen, which screens override to react.
//
// Scene JSON fields: backplateGroup (a rectangle, handed out through BackplateGroup).
#include <vector>

#include "engine/core/Component.h"
#include "src/ui/panels/IUIPanelCtrl.h"

class UIPanelCtrlBase : public engine::Component, public IUIPanelCtrl {
    ZORVIK_COMPONENT(UIPanelCtrlBase)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    std::vector<IPanelSubscribe*>& AllPanel() override { return allPanel_; }
    std::vector<IPanelSubscribe*>& OpeningPanel() override { return openingPanel_; }
    engine::RectTransform* BackplateGroup() const override { return backplateGroup; }
    void RegisterPanel(IPanelSubscribe& panel) override;
    /// Appends `panel` to OpeningPanel (twice opened is twice listed).
    void OnPanelOpen(IPanelSubscribe& panel) override;
    /// Removes the first entry of `panel`; OnZeroPanelOpen when none is left after that.
    void OnPanelClose(IPanelSubscribe& panel) override;
    /// At least one panel is open.
    bool IsOpeningPanel() const { return !openingPanel_.empty(); }
    /// The last open panel closed; this base writes "OnZeroPanelOpen" to the debug log.
    virtual void OnZeroPanelOpen();

    /// Not owned; may be null.
    engine::RectTransform* backplateGroup = nullptr;

  private:
    std::vector<IPanelSubscribe*> allPanel_;
    std::vector<IPanelSubscribe*> openingPanel_;
};
