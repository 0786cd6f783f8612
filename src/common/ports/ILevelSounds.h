#pragma once
// Port of the sound controller, installed by it (shared: level play plays the level's sounds,
// the level flow clears the per-level flags, the screens play theirs). Not installed: silence.

class ILevelSounds {
  public:
    class Inert;
    virtual ~ILevelSounds() = default;

    /// The rope starts stretching (once per level until the flags clear).
    virtual void PlayRope() = 0;
    /// The hand or the rope touched a hazard (once per level until the flags clear).
    virtual void PlayGrabFail() = 0;
    /// The level is won.
    virtual void PlayGrabWin() = 0;
    /// The pull-back starts.
    virtual void PlayReverseRope() = 0;
    /// A goal is collected.
    virtual void PlayCollect() = 0;
    /// The "rope sound played" and "grab-fail sound played" flags clear (a level starts).
    virtual void ResetLevelSounds() = 0;
    /// The win result box opens.
    virtual void PlayWin() = 0;
    /// The lose result box opens.
    virtual void PlayLose() = 0;
    /// A button was pressed.
    virtual void ClickBtn() = 0;
    /// A booster button was pressed.
    virtual void ClickBtnBooster() = 0;
    /// A pin of the spin wheel passed the pointer.
    virtual void PlayPinSlot() = 0;
    /// Coins were won on the wheel.
    virtual void PlayJackpotCoin() = 0;
};

class ILevelSounds::Inert : public ILevelSounds {
  public:
    void PlayRope() override {}
    void PlayGrabFail() override {}
    void PlayGrabWin() override {}
    void PlayReverseRope() override {}
    void PlayCollect() override {}
    void ResetLevelSounds() override {}
    void PlayWin() override {}
    void PlayLose() override {}
    void ClickBtn() override {}
    void ClickBtnBooster() override {}
    void PlayPinSlot() override {}
    void PlayJackpotCoin() override {}
};
