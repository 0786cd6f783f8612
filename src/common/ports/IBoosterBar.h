#pragma once
// Port of the booster bar on the HUD, installed by the boosters' bar (shared: level play hides
// it at a result, the level flow shows it at a restart). Not installed: nothing to show.

class IBoosterBar {
  public:
    class Inert;
    virtual ~IBoosterBar() = default;

    /// Shows (true) or hides (false) the bar, sliding when `animate`.
    virtual void ShowBoosterBox(bool show, bool animate) = 0;
};

class IBoosterBar::Inert : public IBoosterBar {
  public:
    void ShowBoosterBox(bool, bool) override {}
};
