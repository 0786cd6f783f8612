#pragma once
// A pop-up panel as other code sees it: its root rectangle, whether it is open, and the four
// ways to open and close it (the core steps change the root at once; the plain ones play the
// panel's animations when it has them).
namespace engine {
class RectTransform;
}

class IPanel {
  public:
    virtual ~IPanel() = default;
    /// The panel's root rectangle (owned by the scene; may be null).
    virtual engine::RectTransform* MyPanel() const = 0;
    /// Finished opening and not yet finished closing.
    virtual bool IsOpen() const = 0;
    /// Shows the root at once and marks the panel open.
    virtual void OpenPanelCore() = 0;
    /// Hides the root at once and marks the panel closed.
    virtual void ClosePanelCore() = 0;
    /// Opens, through the opening animation when there is one.
    virtual void OpenPanel() = 0;
    /// Closes, through the closing animation when there is one.
    virtual void ClosePanel() = 0;
};
