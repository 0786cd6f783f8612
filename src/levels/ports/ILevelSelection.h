#pragma once
// Port of the level list and the mode selection, installed by those screens; one of the ports
// the level flow calls. Not installed: no level list is open (no level card can open a level)
// and no note is shown.
#include "src/common/SharedTypes.h"

class ILevelSelection {
  public:
    class Inert;
    virtual ~ILevelSelection() = default;

    /// The level list is on screen (a level card may open a level).
    virtual bool IsLevelListOpen() const = 0;
    /// The mode selection's note that `mode` is now open.
    virtual void OpenPanelUnlocked(GameMode mode) = 0;
};

class ILevelSelection::Inert : public ILevelSelection {
  public:
    bool IsLevelListOpen() const override { return false; }
    void OpenPanelUnlocked(GameMode) override {}
};
